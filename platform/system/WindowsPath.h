#pragma once
// Discs are authored on Windows: on Linux a name such as "images\Banner.BMP" must find the
// file "IMAGES/banner.bmp". Both separators split folders, and a part that does not exist as
// written is matched without regard to case within its folder. Windows does that itself.
#include <string>
#include <string_view>

// The path the system's calls take for a Windows-style name, which ends at a NUL byte as the
// Windows calls' C strings do. On Windows that is the name itself. On Linux each part is
// found as written in bytes, in UTF-8 (see Text.h), or either without regard to case, in
// that order. Parts that match nothing are kept in UTF-8, so the result
// names the file that was meant or none at all.
std::string ResolveWindowsPath(std::string_view name);

// True when the name resolves to an existing file that is not a folder.
bool FileExists(std::string_view name);
