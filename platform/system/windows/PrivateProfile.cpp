#include "platform/system/PrivateProfile.h"

#include <optional>

#include "platform/system/ProfileString.h"
#include "platform/system/windows/Win32.h"

namespace {

// FAT keeps even seconds only: a file written within this much of its reading may change
// again without a new time or size, so it is read again at each lookup until it is older.
constexpr std::uint64_t kTimestampGranularity = 2 * 10'000'000;

// The file read last, parsed, kept under its name, size and times: every lookup compares
// them with the file as it is at that moment, which costs one call where reading it costs
// an open, reads of up to a MiB and a parse.
struct TCachedProfile {
  std::string Name;
  win32::FileStamp Stamp;
  bool MayChangeUnseen = true;
  std::string Bytes;  // what was parsed: a file read again unchanged is not parsed again
  std::optional<TProfile> Profile;
};

const TProfile* LoadProfile(const char* name) {
  static std::optional<TCachedProfile> cached;  // the user-interface thread's only
  const std::optional<win32::FileStamp> stamp = win32::StampOf(name);
  if (!stamp) return nullptr;
  if (cached && cached->Name == name && !cached->MayChangeUnseen && cached->Stamp == *stamp)
    return cached->Profile ? &*cached->Profile : nullptr;
  const std::uint64_t readAt = win32::FileClockNow();
  std::optional<std::string> bytes = win32::ReadFileStart(name, kLargestProfileRead);
  if (!bytes) {
    cached.reset();
    return nullptr;
  }
  const bool mayChangeUnseen = stamp->written + kTimestampGranularity > readAt;
  if (cached && cached->Name == name && cached->Bytes == *bytes) {
    cached->Stamp = *stamp;
    cached->MayChangeUnseen = mayChangeUnseen;
  } else {
    cached = TCachedProfile{name, *stamp, mayChangeUnseen, std::move(*bytes), std::nullopt};
    cached->Profile.emplace(cached->Bytes);
  }
  return &*cached->Profile;
}

}  // namespace

// The file is read by the reader both programs share, not by Windows' own call: that one
// reads a file without a byte order mark through the system's code page and back, which
// alters UTF-8 text under the code pages of two-byte characters (932, 936, 949, 950), and
// gives UTF-16 files and files with a UTF-8 byte order mark as ANSI text, with "?" for what the
// code page lacks. Our reader answers as Windows' for every ANSI file (the profile tests).
std::uint32_t GetPrivateProfileStringA(const char* AppName, const char* KeyName,
                                       const char* Default, char* ReturnedString,
                                       std::uint32_t Size, const char* FileName) {
  if (Size == 0) return 0;
  return CopyProfileString(LoadProfile(FileName), AppName, KeyName, Default, ReturnedString, Size);
}

// One look at the file for all the keys: a dated key and its plain one come from one reading.
std::vector<std::string> GetPrivateProfileStrings(const char* AppName,
                                                  const std::vector<const char*>& KeyNames,
                                                  const char* Default, std::uint32_t Size,
                                                  const char* FileName) {
  const TProfile* profile = LoadProfile(FileName);
  std::vector<std::string> values;
  std::string buffer(Size, '\0');
  for (const char* key : KeyNames) {
    const std::uint32_t count =
        Size == 0 ? 0 : CopyProfileString(profile, AppName, key, Default, buffer.data(), Size);
    values.emplace_back(buffer.data(), count);
  }
  return values;
}
