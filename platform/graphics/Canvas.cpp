#include "platform/graphics/Canvas.h"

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
  UseColor(color);
  cairo_rectangle(cairo_, rect.Left, rect.Top, rect.Width(), rect.Height());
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
