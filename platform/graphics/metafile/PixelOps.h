#pragma once
// Colours between GDI's layout and the picture's pixels, and raster operations that read
// the pixels already drawn.
#include <cairo.h>

#include <cstdint>

#include "platform/graphics/metafile/GdiObjects.h"

// 0x00RRGGBB from 0x00BBGGRR.
constexpr std::uint32_t RgbOf(ColorRef color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
constexpr std::uint32_t OpaquePixel(ColorRef color) {
  return 0xFF000000u | RgbOf(color);
}

// A premultiplied pixel composited on white, as 0x00RRGGBB.
std::uint32_t OnWhite(std::uint32_t pixel);

// Writes into result (ARGB32) the pixels of target from (left, top) on, each changed by
// operation, which takes 0x00RRGGBB (an empty pixel taken as white) and the pixel's place in
// result, and gives 0x00RRGGBB. A pixel the operation leaves as it was keeps its alpha; any
// other becomes opaque.
template <typename Operation>
void CombinePixels(cairo_surface_t* target, int left, int top, cairo_surface_t* result,
                   Operation&& operation) {
  const auto* from = cairo_image_surface_get_data(target);
  const int fromStride = cairo_image_surface_get_stride(target);
  auto* to = cairo_image_surface_get_data(result);
  const int toStride = cairo_image_surface_get_stride(result);
  const int width = cairo_image_surface_get_width(result);
  const int height = cairo_image_surface_get_height(result);
  for (int y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(from + (top + y) * fromStride) + left;
    auto* dst = reinterpret_cast<std::uint32_t*>(to + y * toStride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t before = OnWhite(src[x]);
      const std::uint32_t after = operation(before, x, y) & 0xFFFFFF;
      dst[x] = after == before ? src[x] : 0xFF000000u | after;
    }
  }
}
