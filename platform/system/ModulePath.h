#pragma once
#include <string>

// The full path of the running program's file, links resolved.
std::string ModuleFileName();

// The folder part of a path, up to and including its last separator of this system ("/" on
// Linux; "\", "/" or the drive's ":" on Windows); empty when it has none.
std::string ExtractFilePath(const std::string& FileName);
