#include "platform/system/linux/ProfileCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/system/ProfileString.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/linux/FileWatch.h"

namespace {

struct TFileIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  std::int64_t Modified = 0;  // nanoseconds
  std::int64_t Changed = 0;
  bool operator==(const TFileIdentity&) const = default;
};

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

TFileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
          Nanoseconds(info.st_ctim)};
}

// File systems stamp a write with the kernel's coarse clock (a few milliseconds a tick; FAT
// keeps even seconds only), so a file rewritten just after it was read may keep its time and
// size. A file modified within that much of its reading is therefore read again at the next
// lookup. The coarse clock is asked by a direct system call: it is the one that stamps files,
// whatever a faked process clock says.
constexpr std::int64_t kTimestampGranularity = 2'000'000'000;

std::int64_t FileClockNow() {
  timespec now{};
  syscall(SYS_clock_gettime, CLOCK_REALTIME_COARSE, &now);
  return Nanoseconds(now);
}

struct TCachedProfile {
  TFileIdentity Identity;
  bool MayChangeUnseen = true;
  // Knows the bytes it was read from: a file read again unchanged is not parsed again.
  std::shared_ptr<const TProfile> Profile;
};

// Into a string of the file's size, which the profile made of it keeps.
std::optional<std::string> ReadStart(int descriptor, off_t size) {
  std::string bytes;
  bytes.reserve(std::min(static_cast<std::size_t>(size), kLargestProfileRead));
  char chunk[65536];
  while (bytes.size() < kLargestProfileRead) {
    const ssize_t count =
        read(descriptor, chunk, std::min(sizeof chunk, kLargestProfileRead - bytes.size()));
    if (count == 0) break;
    if (count < 0) return std::nullopt;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

// Reads the file, parsed unless its bytes are the cached ones.
std::optional<TCachedProfile> ReadProfile(const std::string& path,
                                          const std::optional<TCachedProfile>& cached) {
  const std::int64_t readAt = FileClockNow();
  struct stat info;
  std::optional<std::string> bytes = ReadProfileFile(path, info);
  if (!bytes) return std::nullopt;
  const TFileIdentity identity = IdentityOf(info);
  const bool mayChangeUnseen = identity.Modified > readAt - kTimestampGranularity;
  if (cached && cached->Profile->ReadFrom(*bytes))
    return TCachedProfile{identity, mayChangeUnseen, cached->Profile};
  return TCachedProfile{identity, mayChangeUnseen,
                        std::make_shared<const TProfile>(std::move(*bytes))};
}

}  // namespace

// Only regular files, so that a FIFO or a device in its place cannot block or never end.
std::optional<std::string> ReadProfileFile(const std::string& path, struct stat& info) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> bytes;
  if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
    bytes = ReadStart(descriptor, info.st_size);
  close(descriptor);
  return bytes;
}

namespace {

// The Linux path that the Windows-style name was last found at. Finding it takes a walk of
// its folders; the path is kept for as long as a regular file is there, and found anew when
// it is not (the file was removed, or replaced by one in another case).
struct TFoundName {
  std::string Name;
  std::string Path;
};

bool StatRegular(const std::string& path, struct stat& info) {
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::shared_ptr<const TProfile> HeldProfile;
std::string HeldName;

}  // namespace

std::shared_ptr<const TProfile> LoadProfile(std::string_view name) {
  // The user-interface thread's only, never destroyed: freeing the parsed file as the program
  // ends would only hold up its end.
  static std::optional<TCachedProfile>& cached = *new std::optional<TCachedProfile>;
  static TFoundName& found = *new TFoundName;
  static TFileWatch& watch = *new TFileWatch;
  if (HeldProfile && name == HeldName) return HeldProfile;
  if (cached && found.Name == name && watch.Unchanged(found.Path)) return cached->Profile;
  struct stat info;
  if (found.Path.empty() || found.Name != name || !StatRegular(found.Path, info)) {
    found = {std::string(name), ResolveWindowsPath(name)};
    if (!StatRegular(found.Path, info)) return nullptr;
  }
  // A change before the watch began went unseen.
  if (watch.Follow(found.Path) && !StatRegular(found.Path, info)) return nullptr;
  if (cached && !cached->MayChangeUnseen && cached->Identity == IdentityOf(info))
    return cached->Profile;
  cached = ReadProfile(found.Path, cached);
  return cached ? cached->Profile : nullptr;
}

TProfileHold::TProfileHold(std::string_view name, const std::string& bytes) {
  HeldName = name;
  HeldProfile = std::make_shared<const TProfile>(bytes);
}

TProfileHold::~TProfileHold() {
  HeldProfile.reset();
  HeldName.clear();
}
