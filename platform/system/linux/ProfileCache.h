#pragma once
// Windows keeps the profile file it read last and reads it again only when the file has
// changed. So does this: the parsed file is kept under the file's identity, size and times,
// and every lookup compares them with the file as it is at that moment (one stat), unless
// the kernel's watch of the file (FileWatch.h) says that nothing has changed. The Linux
// path that the file's Windows-style name leads to is kept too, and found anew only when no
// regular file is there any more.
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Profile.h"

// The file of this Windows-style name (see WindowsPath.h), parsed; nullptr when it is missing
// or cannot be read (a folder, a device, no permission), which lookups treat alike. Only the
// first MiB of a file are read.
std::shared_ptr<const TProfile> LoadProfile(std::string_view name);

// The first MiB of the regular file at this Linux path, as lookups read it, and its status;
// nothing when it cannot be opened or read or is no regular file.
std::optional<std::string> ReadProfileFile(const std::string& path, struct stat& info);

// While it lives, lookups in the file of this name see these bytes and do not look at the file:
// the author's tool reads a whole year of lookups from the one reading it lists.
class TProfileHold {
 public:
  TProfileHold(std::string_view name, const std::string& bytes);
  ~TProfileHold();
  TProfileHold(const TProfileHold&) = delete;
  TProfileHold& operator=(const TProfileHold&) = delete;
};
