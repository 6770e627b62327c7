/*
 * Explains why our reading of a profile file may differ from Windows', one function for texts and
 * one for integers. Each returns a reason, or the empty text when it knows none.
 */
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
  if (file.starts_with("\xEF\xBB\xBF")) {
    // Plain ASCII is the same bytes in UTF-8 and in the ANSI code pages, so a difference there has
    // no excuse.
    if (!HasNonAscii(file.substr(3)) && !HasNonAscii(section) && !HasNonAscii(key)) return {};
    return "UTF-8 file: Windows converts its text to the ANSI code page, we keep the bytes";
  }
  if (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF")) {
    bool wide = HasNonAscii(section) || HasNonAscii(key);
    for (std::size_t i = 2; i + 1 < file.size(); ++i) wide |= file[i] != 0 && (file[i] & 0x80);
    if (!wide) return {};
    return "UTF-16 file: Windows converts its text to the ANSI code page, we to UTF-8";
  }
  return {};
}

std::string ExplainIntegerDifference(const std::string& text, bool keyPresent, std::int32_t ours,
                                     std::int32_t windows) {
  if (!keyPresent) return {};
  const std::size_t start = text.find_first_not_of(' ');
  if (start != std::string::npos && text[start] == '$')
    return "\"$\" hexadecimal: StrToInt reads it, GetPrivateProfileIntA stops at the \"$\"";
  // With "12abc", for example, StrToInt finds no number and we give the default, while Windows
  // reads the leading 12.
  if (!TryStrToInt(text) && windows != ours)
    return "no whole number for StrToInt (the default); GetPrivateProfileIntA reads what leads";
  return {};
}
