/*
 * Turns texts into JSON strings and arrays: each text becomes UTF-8 first, then quotes,
 * backslashes and control bytes are escaped.
 */
#include "author/Json.h"

#include <cstdio>

#include "platform/system/Text.h"

std::string JsonString(std::string_view Text) {
  const std::string utf8 = WholeAnsiToUtf8(Text);
  std::string out = "\"";
  for (const char c : utf8) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // byte below.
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

std::string JsonStrings(const std::vector<std::string>& Texts) {
  std::string text = "[";
  for (std::size_t i = 0; i < Texts.size(); ++i) text += (i ? ", " : "") + JsonString(Texts[i]);
  return text + "]";
}
