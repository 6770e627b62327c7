#include "platform/system/PrivateProfile.h"

#include <optional>

#include "platform/system/ProfileString.h"
#include "platform/system/windows/Win32.h"

// The file is read by the reader both programs share, not by Windows' own call: that one
// reads a file without a byte order mark through the system's code page and back, which
// alters UTF-8 text under the code pages of two-byte characters (932, 936, 949, 950), and
// gives UTF-16 files and files with a UTF-8 byte order mark as ANSI text, with "?" for what the
// code page lacks. Our reader answers as Windows' for every ANSI file (the profile tests).
std::uint32_t GetPrivateProfileStringA(const char* AppName, const char* KeyName,
                                       const char* Default, char* ReturnedString,
                                       std::uint32_t Size, const char* FileName) {
  if (Size == 0) return 0;
  const std::optional<std::string> bytes = win32::ReadFileStart(FileName, kLargestProfileRead);
  const std::optional<TProfile> profile = bytes ? std::optional<TProfile>(*bytes) : std::nullopt;
  return CopyProfileString(profile ? &*profile : nullptr, AppName, KeyName, Default, ReturnedString,
                           Size);
}
