/*
 * Turns a stock object index into a pen, brush or font built on the spot, so nothing is shared
 * between calls. StockObject picks the case, and the small helpers fill in the struct, leaving the
 * pen and font fields they do not name at their defaults.
 */
#include "platform/graphics/metafile/linux/GdiObjects.h"

using namespace gdi;

namespace {

Brush SolidBrush(ColorRef color) {
  return Brush{BS_SOLID, color, 0, nullptr, false};
}

Pen SolidPen(std::uint32_t style, ColorRef color) {
  Pen pen;
  pen.style = style;
  pen.color = color;
  return pen;
}

// The system's fonts, by the faces Windows gives them.
Font SystemFont(const char* face, int height, int weight) {
  Font font;
  font.height = height;
  font.weight = weight;
  font.face = face;
  return font;
}

}  // namespace

GdiObject StockObject(std::uint32_t index) {
  switch (index) {
    case WHITE_BRUSH:
      return SolidBrush(0xFFFFFF);
    case LTGRAY_BRUSH:
      return SolidBrush(0xC0C0C0);
    case GRAY_BRUSH:
      return SolidBrush(0x808080);
    case DKGRAY_BRUSH:
      return SolidBrush(0x404040);
    case BLACK_BRUSH:
      return SolidBrush(0);
    case DC_BRUSH:
      return SolidBrush(0xFFFFFF);
    case NULL_BRUSH:
      return Brush{BS_NULL, 0, 0, nullptr, false};
    case WHITE_PEN:
      return SolidPen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN:
    case DC_PEN:
      return SolidPen(PS_SOLID, 0);
    case NULL_PEN:
      return SolidPen(PS_NULL, 0);
    case 10:  // OEM_FIXED_FONT
    case 11:  // ANSI_FIXED_FONT
    case 16:  // SYSTEM_FIXED_FONT
      return SystemFont("Courier New", 16, 400);
    case 12:  // ANSI_VAR_FONT
    case 17:  // DEFAULT_GUI_FONT
      // A negative height is the em size, here 11 logical units; the positive 16 of the other
      // fonts is the whole cell, ascent and descent together.
      return SystemFont("MS Sans Serif", -11, 400);
    case 13:  // SYSTEM_FONT
    case 14:  // DEVICE_DEFAULT_FONT
      return SystemFont("System", 16, 700);
    default:
      return std::monostate{};
  }
}
