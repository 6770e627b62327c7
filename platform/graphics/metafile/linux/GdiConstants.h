#pragma once
// The numbers the metafile records use for GDI's modes, styles and options.
#include <cstdint>

namespace gdi {

// Mapping modes.
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
              MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;

constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int ALTERNATE = 1, WINDING = 2;
constexpr int AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2;

// Binary raster operations: the pen P against the destination D.
constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOP = 11, R2_COPYPEN = 13, R2_WHITE = 16;

// Pens.
constexpr std::uint32_t PS_STYLE_MASK = 0x0F, PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3,
                        PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6, PS_USERSTYLE = 7,
                        PS_ALTERNATE = 8;
constexpr std::uint32_t PS_ENDCAP_MASK = 0x0F00, PS_ENDCAP_ROUND = 0, PS_ENDCAP_SQUARE = 0x100,
                        PS_ENDCAP_FLAT = 0x200;
constexpr std::uint32_t PS_JOIN_MASK = 0xF000, PS_JOIN_ROUND = 0, PS_JOIN_BEVEL = 0x1000,
                        PS_JOIN_MITER = 0x2000;
constexpr std::uint32_t PS_TYPE_MASK = 0xF0000, PS_GEOMETRIC = 0x10000;

// Brushes.
constexpr std::uint32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3,
                        BS_DIBPATTERN = 5, BS_DIBPATTERNPT = 6;
constexpr std::uint32_t HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
                        HS_CROSS = 4, HS_DIAGCROSS = 5;

// Text alignment.
constexpr std::uint32_t TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_HORZ_MASK = 6,
                        TA_BOTTOM = 8, TA_BASELINE = 24, TA_VERT_MASK = 24;
// Text output options.
constexpr std::uint32_t ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_GLYPH_INDEX = 0x10, ETO_PDY = 0x2000;

// Font character sets.
constexpr int ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2;

// Region modes.
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;

// Bitmap colour tables.
constexpr std::uint32_t DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1;

// Stock objects, as the enhanced records name them.
constexpr std::uint32_t kStockObject = 0x80000000;
constexpr std::uint32_t WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3,
                        BLACK_BRUSH = 4, NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
                        DC_BRUSH = 18, DC_PEN = 19;

}  // namespace gdi
