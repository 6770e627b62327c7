#include "platform/system/IniFile.h"

#include "platform/system/PrivateProfile.h"
#include "platform/system/StrToInt.h"

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  char buffer[kLongestValue + 1];
  const std::uint32_t count = GetPrivateProfileStringA(
      Section.c_str(), Ident.c_str(), Default.c_str(), buffer, sizeof buffer, FFileName.c_str());
  return std::string(buffer, count);
}

std::vector<std::string> TIniFile::ReadStrings(const std::string& Section,
                                               const std::vector<std::string>& Idents,
                                               const std::string& Default) const {
  std::vector<const char*> keys;
  for (const std::string& ident : Idents) keys.push_back(ident.c_str());
  return GetPrivateProfileStrings(Section.c_str(), keys, Default.c_str(), kLongestValue + 1,
                                  FFileName.c_str());
}

std::int32_t TIniFile::IntegerOf(std::string Text, std::int32_t Default) {
  if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X'))
    Text = "$" + Text.substr(2);
  return StrToIntDef(Text, Default);
}

std::int32_t TIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                                   std::int32_t Default) const {
  return IntegerOf(ReadString(Section, Ident, ""), Default);
}
