/*
 * Reads colours from text and turns system colours into plain ones through a fixed table, so the
 * result does not depend on the desktop's own theme.
 */
#include "platform/graphics/Color.h"

#include <iterator>

#include "platform/system/Exception.h"
#include "platform/system/StrToInt.h"

TColor StringToColor(const std::string& text) {
  // Text without the leading $ is refused, even a plain decimal number.
  if (text.starts_with('$')) {
    if (const auto value = TryStrToInt(text)) return *value;
  }
  throw EConvertError("'" + text + "' is not a valid integer value");
}

TColor GetSysColor(int index) {
  // Indexed as COLOR_SCROLLBAR (0) to COLOR_GRADIENTINACTIVECAPTION (28), values as red in
  // the low byte.
  static constexpr TColor kScheme[] = {0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF,
                                       0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0,
                                       0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
                                       0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000,
                                       0xE1FFFF, 0x000000, 0x800000, 0xD08410, 0xB5B5B5};
  // An index outside the table gives 0, black.
  if (index < 0 || index >= static_cast<int>(std::size(kScheme))) return 0;
  return kScheme[index];
}

TColor ColorToRGB(TColor color) {
  // A negative value names a system colour by its low byte: 0x8000000F is entry 15, 0xC0C0C0.
  if (color < 0) return GetSysColor(color & 0xFF);
  return color & 0xFFFFFF;
}
