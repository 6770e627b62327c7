/*
 * Folds ASCII letters byte by byte, independent of the locale, for making and comparing keys.
 */
#include "platform/system/TextCase.h"

namespace {

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  // Folding keeps the length, so unequal sizes settle it, and b[i] below stays in range.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}
