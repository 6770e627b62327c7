#pragma once
// The only way the configuration file is read: the key for today, "Key (month/day)", is
// tried first, then the plain key, both from one reading of the file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/IniFile.h"

std::string ReadDatedString(const TIniFile& Ini, const std::string& Section, const std::string& Key,
                            const std::string& Default);
std::int32_t ReadDatedInteger(const TIniFile& Ini, const std::string& Section,
                              const std::string& Key, std::int32_t Default);
// ReadDatedString of each key, with the empty text as the default, all from one reading.
std::vector<std::string> ReadDatedStrings(const TIniFile& Ini, const std::string& Section,
                                          const std::vector<std::string>& Keys);

// Told of the section and key of every lookup, for the tests that hold the keys the menu
// reads to the configuration's table (ConfigWords.h); none is told by default.
using TLookupObserver = std::function<void(const std::string& Section, const std::string& Key)>;
TLookupObserver& LookupObserver();
