#include "platform/graphics/Canvas.h"

#include <algorithm>

#include "platform/graphics/Graphic.h"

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
  // Only the part that can show: cairo's fixed-point coordinates end at about 8 million.
  double x1, y1, x2, y2;
  cairo_clip_extents(cairo_, &x1, &y1, &x2, &y2);
  const double left = std::max<double>(rect.Left, x1), top = std::max<double>(rect.Top, y1);
  const double right = std::min<double>(rect.Right, x2), bottom = std::min<double>(rect.Bottom, y2);
  if (right <= left || bottom <= top) return;
  UseColor(color);
  cairo_rectangle(cairo_, left, top, right - left, bottom - top);
  cairo_fill(cairo_);
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  const PixelImage* image = Graphic ? Graphic->DrawnPixels() : nullptr;
  if (!image || image->PixelCount() == 0) return;
  // The pixels are already in a layout cairo takes as it is: wrapping them costs nothing.
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->Data())),
      image->Format() == PixelFormat::Argb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
      image->Width(), image->Height(), image->Stride());
  cairo_save(cairo_);
  cairo_set_source_surface(cairo_, source, X, Y);
  cairo_rectangle(cairo_, X, Y, image->Width(), image->Height());
  cairo_fill(cairo_);
  cairo_restore(cairo_);
  cairo_surface_destroy(source);
}

Rgb ColorToRgb(TColor color) {
  const auto value = static_cast<std::uint32_t>(ColorToRGB(color));
  return {(value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, ((value >> 16) & 0xFF) / 255.0};
}
