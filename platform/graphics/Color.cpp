#include "platform/graphics/Color.h"

#include <cstdint>
#include <iterator>

#include "platform/system/Exception.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

TColor StringToColor(const std::string& text) {
  const auto fail = [&text] { throw EConvertError("'" + text + "' is not a valid integer value"); };
  if (text.size() < 2 || text[0] != '$') fail();
  std::uint64_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) fail();
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) fail();
  }
  return static_cast<TColor>(static_cast<std::uint32_t>(value));
}

TColor GetSysColor(int index) {
  // Indexed as COLOR_SCROLLBAR (0) to COLOR_GRADIENTINACTIVECAPTION (28), values as red in
  // the low byte.
  static constexpr TColor kScheme[] = {0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF,
                                       0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0,
                                       0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
                                       0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000,
                                       0xE1FFFF, 0x000000, 0x800000, 0xD08410, 0xB5B5B5};
  if (index < 0 || index >= static_cast<int>(std::size(kScheme))) return 0;
  return kScheme[index];
}

TColor ColorToRGB(TColor color) {
  if (color < 0) return GetSysColor(color & 0xFF);
  return color & 0xFFFFFF;
}
