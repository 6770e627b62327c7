/*
 * Lays window pixels onto a picture in memory, where a later Put covers an earlier one, and writes
 * the finished picture as a PNG by way of a cairo surface that holds its own copy.
 */
#include "author/Png.h"

#include <cstring>

#include "platform/graphics/linux/CairoHandles.h"

void TImage32::Put(const TShownWindow& Window, int X, int Y) {
  for (int y = 0; y < Window.Height; ++y)
    for (int x = 0; x < Window.Width; ++x) {
      const int tx = X + x, ty = Y + y;
      // Clips to the picture: with X = -3 the window's columns 0 to 2 are dropped and column 3
      // lands in column 0.
      if (tx < 0 || ty < 0 || tx >= Width || ty >= Height) continue;
      // Window pixels come without alpha; left so, WritePng would take them for transparent.
      Pixels[static_cast<std::size_t>(ty) * Width + tx] =
          0xFF000000u | Window.Pixels[static_cast<std::size_t>(y) * Window.Width + x];
    }
}

TImage32 ImageOf(const TShownWindow& Window) {
  TImage32 image(Window.Width, Window.Height);
  image.Put(Window, 0, 0);
  return image;
}

bool WritePng(const std::string& Path, const TImage32& Image) {
  const CairoSurface image(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Image.Width, Image.Height));
  cairo_surface_t* surface = image.get();
  // On failure cairo returns a surface in an error state, not null, and such a surface has no
  // pixels to write to.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < Image.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < Image.Width; ++x) {
      // Cairo keeps premultiplied pixels; ours are opaque or fully transparent.
      const std::uint32_t p = Image.Pixels[static_cast<std::size_t>(y) * Image.Width + x];
      row[x] = (p >> 24) == 0 ? 0 : p;
    }
  }
  cairo_surface_mark_dirty(surface);
  return cairo_surface_write_to_png(surface, Path.c_str()) == CAIRO_STATUS_SUCCESS;
}
