/*
 * Draws paths and callbacks onto one cairo context through the state's clip and raster operation.
 * Fill and Stroke first lay the path down to measure it, then pass Paint a box and a callback that
 * sets its own source and draws. Paint skips the work, sends it through the clip, or has
 * PaintCombined compute new pixels from those beneath and show them through the shape's coverage.
 * The box must enclose whatever the callback paints, since masks and combined operations cut the
 * work to it. The current path is shared too, and cairo_save does not keep it, so each step starts
 * with a fresh one.
 */
#include "platform/graphics/metafile/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/metafile/PixelOps.h"

using namespace gdi;

namespace {

// The tile of a hatch style: 8 by 8 pixels, set where the hatch lines run.
bool HatchPixel(std::uint32_t hatch, int x, int y) {
  // y grows downwards, so x == y falls from the top left to the bottom right, and x == 7 - y runs
  // from (0, 7) up to (7, 0). An unknown style sets no pixel and leaves a tile of plain
  // background.
  switch (hatch) {
    case HS_HORIZONTAL:
      return y == 7;
    case HS_VERTICAL:
      return x == 7;
    case HS_FDIAGONAL:
      return x == y;
    case HS_BDIAGONAL:
      return x == 7 - y;
    case HS_CROSS:
      return x == 7 || y == 7;
    case HS_DIAGCROSS:
      return x == y || x == 7 - y;
    default:
      return false;
  }
}

cairo_surface_t* HatchTile(const Brush& brush, const DcState& state) {
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  // cairo wants a flush before its pixels are touched directly and cairo_surface_mark_dirty
  // afterwards; without them it may work from stale contents.
  cairo_surface_flush(tile);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile));
  // The stride comes in bytes, and the loops index 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  const std::uint32_t line = OpaquePixel(brush.color);
  // In transparent mode the gaps between the lines are pixels with zero alpha, so what lies
  // beneath shows through.
  const std::uint32_t back = state.bkMode == OPAQUE ? OpaquePixel(state.bkColor) : 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) data[y * stride + x] = HatchPixel(brush.hatch, x, y) ? line : back;
  cairo_surface_mark_dirty(tile);
  return tile;
}

// A monochrome tile's black takes the text colour and its white the background colour.
cairo_surface_t* PatternTile(const Brush& brush, const DcState& state) {
  const PixelImage& image = *brush.pattern;
  cairo_surface_t* tile =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
  cairo_surface_flush(tile);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  // The top byte of an Rgb24 pixel is not alpha, so it is forced to opaque; pixels of other
  // formats keep the alpha they carry.
  const bool opaque = image.Format() == PixelFormat::Rgb24;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      std::uint32_t pixel = opaque ? row[x] | kOpaque : row[x];
      // A monochrome tile is judged by its colour bits alone: exactly black gives the text colour,
      // and anything else the background colour.
      if (brush.monochrome)
        pixel = OpaquePixel((pixel & 0xFFFFFF) == 0 ? state.textColor : state.bkColor);
      data[y * stride + x] = pixel;
    }
  }
  cairo_surface_mark_dirty(tile);
  return tile;
}

}  // namespace

void SetColorSource(cairo_t* cr, ColorRef color) {
  // The lowest byte is red: 0x000000FF gives (1, 0, 0).
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

Painter::Painter(cairo_t* cr, int width, int height) : cr_(cr), width_(width), height_(height) {}

void Painter::SetBrushSource(const Brush& brush, const DcState& state) {
  cairo_surface_t* tile = nullptr;
  if (brush.style == BS_HATCHED) {
    tile = HatchTile(brush, state);
  } else if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN ||
              brush.style == BS_DIBPATTERNPT) &&
             brush.pattern && brush.pattern->PixelCount() > 0) {
    tile = PatternTile(brush, state);
  }
  // Solid brushes, and pattern brushes whose image is absent or has no pixels, end up here with
  // the plain colour.
  if (!tile) {
    SetColorSource(cr_, brush.color);
    return;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  // Tile pixels must land unblended; a smoothing filter would blur the hatch lines into their
  // background.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t at;
  // A pattern matrix maps from the picture to the tile, hence the minus signs: with the origin at
  // (3, 0), picture column 3 reads tile column 0. Rounding keeps tile pixels aligned with picture
  // pixels.
  cairo_matrix_init_translate(&at, -std::round(state.brushOrigin.x),
                              -std::round(state.brushOrigin.y));
  cairo_pattern_set_matrix(pattern, &at);
  cairo_set_source(cr_, pattern);
  // The context now holds its own reference to the pattern, and the pattern one to the tile, so
  // these calls give up only the local references.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

void Painter::Fill(const DevicePath& path, bool winding, const Brush& brush, const DcState& state) {
  if (brush.style == BS_NULL || path.Empty()) return;
  cairo_new_path(cr_);
  path.AddTo(cr_, 0, false);
  PixelBox box;
  cairo_path_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
  // The path laid down for measuring must go, or the next drawing on this context would include
  // it.
  cairo_new_path(cr_);
  // In a combining operation brush.color enters the calculation for every style; a tile then
  // counts only through its alpha, which lets transparent hatch gaps leave the picture alone.
  Paint(state, brush.color, box, [&](cairo_t* cr) {
    SetBrushSource(brush, state);
    cairo_new_path(cr);
    path.AddTo(cr, 0, false);
    cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  });
}

void Painter::Stroke(const DevicePath& path, const DeviceStroke& stroke, const DcState& state) {
  if (!stroke.visible || path.Empty()) return;
  cairo_new_path(cr_);
  path.AddTo(cr_, 0.5, true);
  PixelBox box;
  cairo_path_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
  cairo_new_path(cr_);
  // Wide enough for any join a miter limit allows.
  const double reach = stroke.width / 2 * std::max(stroke.miterLimit, 2.0) + 1;
  // A miter can reach the limit times half the line width from its corner: width 4 with limit 10
  // grows the box by 2 * 10 + 1 = 21 pixels on each side. The minimum factor of 2 leaves room for
  // square caps when the limit is small.
  box = {box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
  Paint(state, stroke.color, box, [&](cairo_t* cr) {
    cairo_new_path(cr);
    // Pixel centres: a one-pixel line at y lights the row y, as GDI's does.
    path.AddTo(cr, 0.5, true);
    cairo_set_line_width(cr, stroke.width);
    cairo_set_line_cap(cr, stroke.cap);
    cairo_set_line_join(cr, stroke.join);
    cairo_set_miter_limit(cr, stroke.miterLimit);
    // In opaque mode the gaps between dashes show the background colour, so a solid line goes down
    // first, and its path is kept for the dashed one on top.
    if (!stroke.dashes.empty() && state.bkMode == OPAQUE) {
      SetColorSource(cr, state.bkColor);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_stroke_preserve(cr);
    }
    // With no dashes the count is 0, which cairo takes as a solid line.
    cairo_set_dash(cr, stroke.dashes.data(), int(stroke.dashes.size()), 0);
    SetColorSource(cr, stroke.color);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
}

void Painter::PaintCopy(const DcState& state, const std::function<void(cairo_t*)>& paint) {
  PaintThroughClip(state.clip, paint);
}

void Painter::Paint(const DcState& state, ColorRef color, const PixelBox& box,
                    const std::function<void(cairo_t*)>& paint) {
  switch (state.rop2) {
    case R2_NOP:
      return;
    // The result does not depend on the pixels beneath, so ordinary drawing does and nothing has
    // to be read back.
    case R2_COPYPEN:
      PaintThroughClip(state.clip, paint, &box);
      return;
    default:
      // Where nothing lies beneath, as while the drawing is only measured, there is
      // nothing to combine with.
      if (cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE)
        PaintCombined(state, color, box, paint);
      else
        PaintThroughClip(state.clip, paint, &box);
  }
}

void Painter::PaintThroughClip(const Clip& clip, const std::function<void(cairo_t*)>& paint,
                               const PixelBox* box) {
  // The matching restore drops the clip and whatever source, dash or line settings the callback
  // made.
  cairo_save(cr_);
  clip.Apply(cr_);
  if (!clip.Mask()) {
    paint(cr_);
  } else {
    // The group covers only what the paint may reach.
    if (box) {
      cairo_rectangle(cr_, box->left, box->top, box->right - box->left, box->bottom - box->top);
      cairo_clip(cr_);
    }
    // cairo cannot clip by a mask, so the drawing goes into a group first and is then laid down
    // multiplied by the mask, which has the picture's size and therefore sits at (0, 0).
    cairo_push_group(cr_);
    paint(cr_);
    cairo_pop_group_to_source(cr_);
    cairo_mask_surface(cr_, clip.Mask(), 0, 0);
  }
  cairo_restore(cr_);
}

// Where the shape covers, each pixel becomes the operation's result. The picture has no
// pixels beneath it, so an empty pixel counts as white paper, and stays empty where the
// operation leaves white paper as it was.
void Painter::PaintCombined(const DcState& state, ColorRef color, const PixelBox& box,
                            const std::function<void(cairo_t*)>& paint) {
  cairo_save(cr_);
  state.clip.Apply(cr_);
  double x1, y1, x2, y2;
  // The clip is set only to learn its extents; the surrounding save and restore bring back the one
  // before.
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  cairo_restore(cr_);
  const auto lower = [](double a, double b) { return std::max(a, b); };
  // The box grows outwards to whole pixels, 2.3 to 5.1 becoming 2 to 6, and is held inside the
  // picture because CombinePixels indexes the target's memory without checking bounds.
  const int left = std::max(0, int(std::floor(lower(x1, box.left))));
  const int top = std::max(0, int(std::floor(lower(y1, box.top))));
  const int right = std::min(width_, int(std::ceil(std::min(x2, box.right))));
  const int bottom = std::min(height_, int(std::ceil(std::min(y2, box.bottom))));
  if (right <= left || bottom <= top) return;

  cairo_surface_t* target = cairo_get_target(cr_);
  cairo_surface_flush(target);
  cairo_surface_t* result =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
  cairo_surface_flush(result);
  CombinePixels(target, left, top, result, [&](std::uint32_t destination, int, int) {
    return ApplyRop2(state.rop2, RgbOf(color), destination);
  });
  cairo_surface_mark_dirty(result);

  // The shape's coverage, as paint draws it, decides how much of the result shows.
  cairo_save(cr_);
  cairo_rectangle(cr_, left, top, right - left, bottom - top);
  cairo_clip(cr_);
  // Only alpha matters here, whatever colours paint sets. The state's clip is left out until the
  // result is laid down; applying it in both places would thin its soft edges twice.
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
  paint(cr_);
  cairo_pattern_t* coverage = cairo_pop_group(cr_);
  cairo_restore(cr_);
  PaintThroughClip(state.clip, [&](cairo_t* cr) {
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
    cairo_set_source_surface(cr, result, left, top);
    // SOURCE blends from the old pixel to the new one by coverage. Plain drawing would lay an
    // unchanged half-transparent pixel over itself, raising its alpha from 128 to about 192.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_mask(cr, coverage);
  });
  cairo_pattern_destroy(coverage);
  cairo_surface_destroy(result);
}

std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t destination) {
  // The operation code less one is a truth table with one bit for each pairing of pen and
  // destination bits. R2_XORPEN is 7, so the table is 6: ~pen & destination together with pen &
  // ~destination, which is exclusive or. The result does not include alpha.
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  std::uint32_t result = 0;
  if (table & 1) result |= ~pen & ~destination;
  if (table & 2) result |= ~pen & destination;
  if (table & 4) result |= pen & ~destination;
  if (table & 8) result |= pen & destination;
  return result & 0xFFFFFF;
}
