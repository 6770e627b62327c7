#pragma once
// Windows keeps the profile file it read last and reads it again only when the file has
// changed. So does this: the parsed file is kept under the file's identity, size and times,
// and every lookup compares them with the file as it is at that moment.
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/system/Profile.h"

// The file at this Linux path, parsed; nullptr when it is missing or cannot be read (a
// folder, a device, no permission), which lookups treat alike. Only the first MiB of a
// file are read.
std::shared_ptr<const TProfile> LoadProfile(const std::string& path);

// The first MiB of the regular file at this Linux path, as lookups read it, and its status;
// nothing when it cannot be opened or read or is no regular file.
std::optional<std::string> ReadProfileFile(const std::string& path, struct stat& info);
