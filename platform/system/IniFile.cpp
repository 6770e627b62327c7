/*
 * Reads values through the profile call into a fixed buffer; integers take the same way as text
 * and are then parsed, with Default for text that is no number.
 */
#include "platform/system/IniFile.h"

#include "platform/system/PrivateProfile.h"
#include "platform/system/StrToInt.h"

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  char buffer[1024];
  const std::uint32_t count = GetPrivateProfileStringA(
      Section.c_str(), Ident.c_str(), Default.c_str(), buffer, sizeof buffer, FFileName.c_str());
  return std::string(buffer, count);
}

std::int32_t TIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                                   std::int32_t Default) const {
  std::string text = ReadString(Section, Ident, "");
  // "0x1F" becomes "$1F", which reads as 31. A bare "0x" is left alone and gives Default.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text = "$" + text.substr(2);
  return StrToIntDef(text, Default);
}
