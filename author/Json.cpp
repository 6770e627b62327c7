#include "author/Json.h"

#include <cstdio>

#include "platform/system/Text.h"

std::string JsonString(std::string_view Text) {
  const std::string utf8 = WholeAnsiToUtf8(Text);
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}
