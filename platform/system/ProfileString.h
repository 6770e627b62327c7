#pragma once
// What the profile call copies out for one lookup, the same on both systems.
#include <cstdint>

#include "platform/system/Profile.h"

// The value of KeyName in section AppName of the parsed file (nullptr: no file), or Default,
// into ReturnedString as GetPrivateProfileStringA describes it (PrivateProfile.h).
std::uint32_t CopyProfileString(const TProfile* profile, const char* AppName, const char* KeyName,
                                const char* Default, char* ReturnedString, std::uint32_t Size);
