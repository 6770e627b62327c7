#pragma once
// Bytes between the probes and their tests travel as hexadecimal, so that blanks, tabs, NULs and
// line ends inside names and values survive the trip through text files; an "x" leads each
// field so that the empty text is a field too.
#include <string>

inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 1; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

inline std::string ToHex(const char* bytes, std::size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string hex = "x";
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}
