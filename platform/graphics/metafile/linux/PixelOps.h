#pragma once
// Colours between GDI's layout and the picture's pixels, and raster operations that read
// the pixels already drawn.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "platform/graphics/codecs/PixelImage.h"
#include "platform/graphics/metafile/linux/GdiObjects.h"

// 0x00RRGGBB from 0x00BBGGRR.
constexpr std::uint32_t RgbOf(ColorRef color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr std::uint32_t OpaquePixel(ColorRef color) {
  return 0xFF000000u | RgbOf(color);
}

// A coordinate as a pixel index from lowest to highest; not a number gives lowest.
inline int PixelIndex(double v, int lowest, int highest) {
  if (!(v >= lowest)) return lowest;
  return v >= highest ? highest : int(v);
}

// From one premultiplied pixel towards another by coverage (0 to 255).
inline std::uint32_t Blend(std::uint32_t from, std::uint32_t to, std::uint32_t coverage) {
  if (coverage == 255) return to;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    result |= (Premultiply(a, 255 - coverage) + Premultiply(b, coverage)) << shift;
  }
  return result;
}

// A premultiplied pixel composited on white, as 0x00RRGGBB.
inline std::uint32_t OnWhite(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 255) return pixel & 0xFFFFFF;
  if (alpha == 0) return 0xFFFFFF;
  const std::uint32_t paper = 255 - alpha;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = ((pixel >> shift) & 0xFF) + paper;
    result |= (channel > 255 ? 255 : channel) << shift;
  }
  return result;
}

// One of the sixteen binary raster operations on 24-bit colours: the operation's number
// less one is its truth table over the pen and destination bits.
inline std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t destination) {
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  std::uint32_t result = 0;
  if (table & 1) result |= ~pen & ~destination;
  if (table & 2) result |= ~pen & destination;
  if (table & 4) result |= pen & ~destination;
  if (table & 8) result |= pen & destination;
  return result & 0xFFFFFF;
}
