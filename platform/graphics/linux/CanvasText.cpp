/*
 * Measures and draws text with cairo, using one face and size for both so that widths agree with
 * what appears. Measuring runs on a throwaway context that never touches a canvas. Drawing wraps
 * the canvas's own pixels in a surface and writes straight into them, under the canvas's clip,
 * scale and origin.
 */
#include "platform/graphics/CanvasText.h"
#include "platform/graphics/linux/CairoHandles.h"

#include <cairo.h>

namespace {

constexpr double kFontSize = 11;

void UseFont(cairo_t* cr) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
}

// A context for measuring only.
class Scratch {
 public:
  // One pixel is enough, since extents depend on the font and the matrix, not on the surface's
  // size.
  Scratch()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)),
        cr_(cairo_create(surface_.get())) {
    UseFont(cr_.get());
  }
  cairo_t* Context() const { return cr_.get(); }

 private:
  // Declared before the context, which is created from it.
  CairoSurface surface_;
  CairoContext cr_;
};

}  // namespace

TextMetrics UiFontMetrics() {
  const Scratch scratch;
  cairo_font_extents_t font;
  cairo_font_extents(scratch.Context(), &font);
  return {font.ascent, font.ascent + font.descent};
}

double UiTextWidth(const std::string& text, TScale scale) {
  const Scratch scratch;
  // Measured under the scale, but extents come back in user space, so the width is still in
  // unscaled units.
  if (!scale.Unit()) {
    cairo_scale(scratch.Context(), scale.Factor(), scale.Factor());
    UseFont(scratch.Context());
  }
  cairo_text_extents_t extents;
  cairo_text_extents(scratch.Context(), text.c_str(), &extents);
  return extents.x_advance;
}

void DrawUiText(TCanvas& canvas, double x, double baseline, const std::string& text, TColor color) {
  const backend::PixelBuffer& target = canvas.Target();
  const TCanvas::Bounds clip = canvas.TargetClip();
  if (!target.pixels || clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
  const CairoSurface surface(cairo_image_surface_create_for_data(
      target.pixels, CAIRO_FORMAT_RGB24, target.width, target.height, target.stride));
  const CairoContext context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  // Set before the scale, because the clip is in target pixels.
  cairo_rectangle(cr, static_cast<double>(clip.Left), static_cast<double>(clip.Top),
                  static_cast<double>(clip.Right - clip.Left),
                  static_cast<double>(clip.Bottom - clip.Top));
  cairo_clip(cr);
  const double factor = canvas.Scale().Factor();
  cairo_scale(cr, factor, factor);
  // The origin is scaled too: with factor 2 and origin 10, x = 5 lands at pixel 30.
  cairo_translate(cr, static_cast<double>(canvas.OriginX()), static_cast<double>(canvas.OriginY()));
  UseFont(cr);
  // Red is the low byte, so 0x0000FF gives (1, 0, 0).
  const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
  cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       ((rgb >> 16) & 0xFF) / 255.0);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_surface_flush(surface.get());
}
