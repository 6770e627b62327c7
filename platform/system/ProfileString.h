#pragma once
// What the profile call copies out for one lookup, the same on both systems.
#include <cstddef>
#include <cstdint>

#include "platform/system/Profile.h"

// The whole file is read, as Windows' own call reads it (Windows documents no limit; Wine's
// GetPrivateProfileStringA reads files of 1, 16, 64 and 256 MB to their end). A configuration
// is a few kilobytes, thousands of buttons under a megabyte: of a huge file in its place (a
// disc image given the name by mistake) both programs read and parse only this much, so that
// memory and time stay bounded.
inline constexpr std::size_t kLargestProfileRead = std::size_t{64} << 20;

// The value of KeyName in section AppName of the parsed file (nullptr: no file), or Default,
// into ReturnedString as GetPrivateProfileStringA describes it (PrivateProfile.h).
std::uint32_t CopyProfileString(const TProfile* profile, const char* AppName, const char* KeyName,
                                const char* Default, char* ReturnedString, std::uint32_t Size);
