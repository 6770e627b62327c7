#pragma once
// Windows keeps the profile file it read last and reads it again only when the file has
// changed. So does this: the parsed file is kept under the file's identity, size and times,
// and every lookup compares them with the file as it is at that moment.
#include <memory>
#include <string>

#include "platform/system/Profile.h"

// The file at this Linux path, parsed; nullptr when it is missing or cannot be read (a
// folder, a device, no permission), which lookups treat alike. Only the first MiB of a
// file are read.
std::shared_ptr<const TProfile> LoadProfile(const std::string& path);
