#include "tests/oracle/ProfileDifferences.h"

#include "platform/system/StrToInt.h"

namespace {

bool HasNonAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

std::string ExplainTextDifference(const std::string& file, const std::string& section,
                                  const std::string& key) {
  if (!file.starts_with("\xEF\xBB\xBF")) return {};
  if (!HasNonAscii(file.substr(3)) && !HasNonAscii(section) && !HasNonAscii(key)) return {};
  return "UTF-8 file: Windows converts its text to the ANSI code page, we keep the bytes";
}

std::string ExplainIntegerDifference(const std::string& text, bool keyPresent, std::int32_t ours,
                                     std::int32_t windows) {
  if (!keyPresent) return {};
  const std::size_t start = text.find_first_not_of(' ');
  if (start != std::string::npos && text[start] == '$')
    return "\"$\" hexadecimal: StrToInt reads it, GetPrivateProfileIntA stops at the \"$\"";
  if (!TryStrToInt(text) && windows != ours)
    return "no whole number for StrToInt (the default); GetPrivateProfileIntA reads what leads";
  return {};
}
