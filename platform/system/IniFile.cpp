#include "platform/system/IniFile.h"

std::string TIniFile::ReadString(const std::string&, const std::string&,
                                 const std::string& Default) const {
  return Default;
}

std::int32_t TIniFile::ReadInteger(const std::string&, const std::string&,
                                   std::int32_t Default) const {
  return Default;
}
