/*
 * Converts UTF-16 bytes to UTF-8. The byte order mark decides how two bytes make a unit; the loop
 * then joins surrogate pairs into one code point and encodes each result in one to four bytes.
 */
#include "platform/system/Utf16Text.h"

#include <cstdint>

namespace {

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // 0xE9 gives 0xC3 0xA9: the upper bits go into the lead byte, the low six into the next.
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> Utf16TextAsUtf8(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  bool bigEndian = false;
  if (byte(0) == 0xFE && byte(1) == 0xFF)
    bigEndian = true;
  else if (byte(0) != 0xFF || byte(1) != 0xFE)
    return std::nullopt;
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    return bigEndian ? byte(i) << 8 | byte(i + 1) : byte(i + 1) << 8 | byte(i);
  };
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::string text;
  text.reserve(bytes.size());
  // Starts after the mark; a unit needs both its bytes, so a last odd one is never read.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUtf8(text, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step this passes both units. After a lone high surrogate
        // only that one is passed, and the next unit is read for itself.
        i += 2;
        continue;
      }
    }
    AppendUtf8(text, c >= 0xD800 && c < 0xE000 ? kReplacement : c);
  }
  return text;
}
