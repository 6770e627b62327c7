#include "platform/graphics/Canvas.h"

TCanvas::TCanvas(const backend::PixelBuffer& target)
    : surface_(cairo_image_surface_create_for_data(target.pixels, CAIRO_FORMAT_RGB24, target.width,
                                                   target.height, target.stride)),
      cairo_(cairo_create(surface_)) {}

TCanvas::~TCanvas() {
  cairo_destroy(cairo_);
  cairo_surface_flush(surface_);
  cairo_surface_destroy(surface_);
}

void TCanvas::UseColor(TColor color) {
  const Rgb rgb = ColorToRgb(color);
  cairo_set_source_rgb(cairo_, rgb.r, rgb.g, rgb.b);
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;  // as GDI: an empty rectangle fills nothing
  UseColor(color);
  cairo_rectangle(cairo_, rect.Left, rect.Top, rect.Width(), rect.Height());
  cairo_fill(cairo_);
}

Rgb ColorToRgb(TColor color) {
  const auto value = static_cast<std::uint32_t>(ColorToRGB(color));
  return {(value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, ((value >> 16) & 0xFF) / 255.0};
}
