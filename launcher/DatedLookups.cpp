#include "launcher/DatedLookups.h"

std::string ReadDatedString(const TIniFile& Ini, const std::string& Section, const std::string& Key,
                            const std::string& Default) {
  return Ini.ReadString(Section, Key, Default);
}

std::int32_t ReadDatedInteger(const TIniFile& Ini, const std::string& Section,
                              const std::string& Key, std::int32_t Default) {
  return Ini.ReadInteger(Section, Key, Default);
}
