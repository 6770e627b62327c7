#include <cairo.h>

#include "platform/graphics/Icon.h"
#include "platform/graphics/linux/CairoHandles.h"

namespace {

cairo_format_t CairoFormat(const PixelImage& image) {
  return image.Format() == PixelFormat::Argb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

}  // namespace

PixelImage ScaleImage(const PixelImage& image, int width, int height) {
  PixelImage scaled(width, height, PixelFormat::Argb32);
  const CairoSurface source(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data())),
      CairoFormat(image), image.Width(), image.Height(), image.Stride()));
  const CairoSurface target(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scaled.Data()),
                                          CAIRO_FORMAT_ARGB32, width, height, scaled.Stride()));
  const CairoContext context(cairo_create(target.get()));
  cairo_t* cr = context.get();
  cairo_scale(cr, double(width) / image.Width(), double(height) / image.Height());
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Enlarged, every pixel is repeated, as GDI's stretching repeats it in any stretch mode;
  // shrunk, the pixels GDI would drop are blended in instead.
  const bool enlarged = width >= image.Width() && height >= image.Height();
  cairo_pattern_set_filter(pattern, enlarged ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  // Edge pixels repeat outwards rather than fading into nothing.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_surface_flush(target.get());
  return scaled;
}
