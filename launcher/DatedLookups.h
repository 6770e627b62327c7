#pragma once
// The only way the configuration file is read: the key for today, "Key (month/day)", is
// tried first, then the plain key.
#include <cstdint>
#include <string>

#include "platform/system/IniFile.h"

std::string ReadDatedString(const TIniFile& Ini, const std::string& Section, const std::string& Key,
                            const std::string& Default);
std::int32_t ReadDatedInteger(const TIniFile& Ini, const std::string& Section,
                              const std::string& Key, std::int32_t Default);
