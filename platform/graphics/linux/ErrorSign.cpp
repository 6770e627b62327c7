/*
 * Paints a circle and two crossing strokes with cairo directly into the canvas's pixels, and does
 * nothing when the canvas has none.
 */
#include "platform/graphics/linux/ErrorSign.h"
#include "platform/graphics/linux/CairoHandles.h"

#include <cairo.h>

#include <cmath>

void DrawErrorSign(TCanvas& canvas, int x, int y, int size) {
  const backend::PixelBuffer& target = canvas.Target();
  if (!target.pixels) return;
  const CairoSurface surface(cairo_image_surface_create_for_data(
      target.pixels, CAIRO_FORMAT_RGB24, target.width, target.height, target.stride));
  const CairoContext context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  const double c = size / 2.0;
  const double factor = canvas.Scale().Factor();
  cairo_scale(cr, factor, factor);
  cairo_translate(cr, static_cast<double>(canvas.OriginX() + x),
                  static_cast<double>(canvas.OriginY() + y));
  // The radius leaves room for the rim: at size 32 it is 15, and half the 1.5 stroke reaches
  // 15.75, inside 16.
  cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 0, 0);
  // Keeps the path, so that the rim follows the same circle.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.5, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  // Fixed rather than derived from size: at size 32 the strokes run from 9.5 to 22.5, before their
  // caps.
  const double arm = 6.5;
  cairo_move_to(cr, c - arm, c - arm);
  cairo_line_to(cr, c + arm, c + arm);
  cairo_move_to(cr, c + arm, c - arm);
  cairo_line_to(cr, c - arm, c + arm);
  cairo_stroke(cr);
  cairo_surface_flush(surface.get());
}
