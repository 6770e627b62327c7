#pragma once
// The logical objects the records create, select and delete: pens, brushes, fonts and
// regions. The device context keeps its own copies, so deleting an object that is still
// selected leaves the drawing as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/graphics/codecs/PixelImage.h"
#include "platform/graphics/metafile/linux/GdiConstants.h"

// 0x00BBGGRR; the top byte (palette flags) is ignored.
using ColorRef = std::uint32_t;

struct Pen {
  std::uint32_t style = gdi::PS_SOLID;  // line style, end cap, join and type bits
  double width = 0;                     // in logical units; 0 is one device pixel
  ColorRef color = 0;
  bool extended = false;       // made by ExtCreatePen: a width of 1 is then a real width
  std::vector<double> dashes;  // PS_USERSTYLE lengths, in logical units for geometric pens

  std::uint32_t LineStyle() const { return style & gdi::PS_STYLE_MASK; }
  bool Geometric() const { return (style & gdi::PS_TYPE_MASK) == gdi::PS_GEOMETRIC; }
};

struct Brush {
  std::uint32_t style = gdi::BS_SOLID;
  ColorRef color = 0xFFFFFF;
  std::uint32_t hatch = 0;
  // BS_PATTERN and BS_DIBPATTERN: the tile. A monochrome tile takes the text and background
  // colours when drawn.
  std::shared_ptr<const PixelImage> pattern;
  bool monochrome = false;
};

struct Font {
  std::int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  int charSet = gdi::DEFAULT_CHARSET;
  int pitchAndFamily = 0;
  std::string face;  // UTF-8
};

// A region as rectangles in device units; rectangles do not overlap.
struct Region {
  struct Rect {
    double left, top, right, bottom;
  };
  std::vector<Rect> rects;
};

// A palette takes its slot in the object table, so that later indexes stay right; selecting
// it changes no drawing.
struct Palette {};

using GdiObject = std::variant<std::monostate, Pen, Brush, Font, Region, Palette>;

// The stock objects: nothing for an index that names none (palettes among them).
GdiObject StockObject(std::uint32_t index);
