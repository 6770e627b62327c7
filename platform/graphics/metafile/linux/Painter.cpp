/*
 * Puts fills, strokes and callers' own paint callbacks on the picture's pixels within a work
 * budget. Fill and Stroke measure the box their path can reach and hand Paint a callback. Paint
 * charges the budget for that box, then paints through the clip or, for raster operations other
 * than a plain copy, renders the callback's coverage into a buffer and combines it pixel by pixel.
 * A callback may run on the picture's context or on the buffer's, so it sets its path and source
 * on the context it is given. Both routes share the paper marks: plain paints clear them,
 * combining updates them.
 */
#include "platform/graphics/metafile/linux/Painter.h"
#include "platform/graphics/linux/CairoHandles.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/metafile/linux/PixelOps.h"

using namespace gdi;

namespace {

constexpr double kMostDashes = 1 << 20;
// A flat charge on top of the area, so that a great many tiny or off-picture operations still use
// up the budget.
constexpr double kCostOfAnOperation = 64;
// Painting through a mask, and combining with what lies beneath, cost more than a plain
// paint over the same pixels.
constexpr double kMaskedWeight = 3, kCombinedWeight = 8;

// The tile of a hatch style: 8 by 8 pixels, set where the hatch lines run.
bool HatchPixel(std::uint32_t hatch, int x, int y) {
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
    // An unknown hatch has no lines, so its tile is all background, or wholly transparent in the
    // transparent mode.
    default:
      return false;
  }
}

CairoSurface HatchTile(const Brush& brush, const DcState& state) {
  CairoSurface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
  cairo_surface_flush(tile.get());
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile.get()));
  const int stride = cairo_image_surface_get_stride(tile.get()) / 4;
  const std::uint32_t line = OpaquePixel(brush.color);
  // Zero is a fully transparent pixel: in the transparent mode what lies beneath shows between the
  // hatch lines.
  const std::uint32_t back = state.bkMode == OPAQUE ? OpaquePixel(state.bkColor) : 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) data[y * stride + x] = HatchPixel(brush.hatch, x, y) ? line : back;
  cairo_surface_mark_dirty(tile.get());
  return tile;
}

// A monochrome tile's black takes the text colour and its white the background colour.
CairoSurface PatternTile(const Brush& brush, const DcState& state) {
  // The pattern is dereferenced unchecked; SetBrushSource calls this only for a tile that exists
  // and has pixels.
  const PixelImage& image = *brush.pattern;
  CairoSurface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height()));
  cairo_surface_flush(tile.get());
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile.get()));
  const int stride = cairo_image_surface_get_stride(tile.get()) / 4;
  // The top byte of an Rgb24 pixel is not taken as alpha but set to opaque. Other formats are
  // copied as they stand, so they must already hold cairo's premultiplied ARGB.
  const bool opaque = image.Format() == PixelFormat::Rgb24;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      std::uint32_t pixel = opaque ? row[x] | kOpaque : row[x];
      if (brush.monochrome)
        pixel = OpaquePixel((pixel & 0xFFFFFF) == 0 ? state.textColor : state.bkColor);
      data[y * stride + x] = pixel;
    }
  }
  cairo_surface_mark_dirty(tile.get());
  return tile;
}

// A negative distance moves the point away from to: from (0,0) towards (10,0) by -0.5 gives
// (-0.5,0). Coinciding points give no direction, so the point stays where it is.
PointD Toward(PointD from, PointD to, double distance) {
  const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  if (length == 0 || !std::isfinite(length)) return from;
  return {from.x + dx / length * distance, from.y + dy / length * distance};
}

// A line as GDI lights it: from its first point's pixel up to, but not including, its last
// point's. Each open figure's ends move half a pixel back along it, which with the half pixel
// the stroke is moved makes the ends fall on pixel edges.
DevicePath WithPixelEnds(const DevicePath& path) {
  // A line from (2,5) to (6,5) becomes 1.5 to 5.5 here, and 2 to 6 once the stroke is moved by
  // half a pixel: pixels 2 to 5 are lit and pixel 6 is not.
  std::vector<DevicePath::Segment> segments = path.Segments();
  for (std::size_t start = 0; start < segments.size();) {
    std::size_t end = start + 1;
    while (end < segments.size() && segments[end].kind != DevicePath::Kind::Move) ++end;
    // A figure runs from start up to, but not including, end. Closed figures have no ends to move,
    // and a figure that begins or ends in a curve is left alone. The length test also keeps the
    // neighbours read below inside the figure.
    const bool open = segments[end - 1].kind != DevicePath::Kind::Close;
    if (open && end - start >= 2 && segments[start + 1].kind == DevicePath::Kind::Line &&
        segments[end - 1].kind == DevicePath::Kind::Line) {
      const PointD first = segments[start].to, second = segments[start + 1].to;
      const PointD last = segments[end - 1].to, before = segments[end - 2].to;
      segments[start].to = Toward(first, second, -0.5);
      segments[end - 1].to = Toward(last, before, 0.5);
    }
    start = end;
  }
  DevicePath result;
  for (const auto& s : segments) {
    switch (s.kind) {
      case DevicePath::Kind::Move:
        result.MoveTo(s.to);
        break;
      case DevicePath::Kind::Line:
        result.LineTo(s.to);
        break;
      case DevicePath::Kind::Curve:
        result.CurveTo(s.control1, s.control2, s.to);
        break;
      case DevicePath::Kind::Close:
        result.Close();
        break;
    }
  }
  return result;
}

}  // namespace

void SetColorSource(cairo_t* cr, ColorRef color) {
  // Red is in the low byte: 0x00FF8000 gives red 0, green 128/255 and blue 1.
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

Painter::Painter(cairo_t* cr, int width, int height, double budget)
    : cr_(cr), width_(width), height_(height), budget_(budget) {}

bool Painter::Charge(const PixelBox& box, double weight) {
  // Only the part of the box inside the picture counts; a box outside it, or an inverted one,
  // costs the flat charge alone. A 100 by 50 box at weight 3 costs 64 + 15000.
  const double w =
      std::clamp(box.right, 0.0, double(width_)) - std::clamp(box.left, 0.0, double(width_));
  const double h =
      std::clamp(box.bottom, 0.0, double(height_)) - std::clamp(box.top, 0.0, double(height_));
  const double cost = kCostOfAnOperation + (w > 0 && h > 0 ? w * h * weight : 0);
  if (!(cost < budget_)) {
    // Zeroing the budget makes the refusal final: each later call costs at least the flat charge,
    // so even a small operation that would have fitted the remainder is turned down.
    budget_ = 0;
    return false;
  }
  budget_ -= cost;
  return true;
}

void Painter::SetBrushSource(cairo_t* cr, const Brush& brush, const DcState& state) {
  // The hatch styles beyond the six patterns fill solid, in the brush's colour, the text
  // colour or the background colour.
  constexpr std::uint32_t HS_SOLIDCLR = 6, HS_DITHEREDTEXTCLR = 9, HS_DITHEREDBKCLR = 11;
  if (brush.style == BS_HATCHED && brush.hatch >= HS_SOLIDCLR && brush.hatch <= HS_DITHEREDBKCLR) {
    // Hatches 10 and 11 take the background colour, 8 and 9 the text colour, 6 and 7 the brush's
    // own.
    SetColorSource(cr, brush.hatch > HS_DITHEREDTEXTCLR ? state.bkColor
                       : brush.hatch > HS_SOLIDCLR + 1  ? state.textColor
                                                        : brush.color);
    return;
  }
  CairoSurface tile;
  if (brush.style == BS_HATCHED) {
    tile = HatchTile(brush, state);
  } else if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN ||
              brush.style == BS_DIBPATTERNPT) &&
             brush.pattern && brush.pattern->PixelCount() > 0) {
    tile = PatternTile(brush, state);
  }
  // Solid brushes come here, and so do pattern brushes whose tile is missing or empty.
  if (!tile) {
    SetColorSource(cr, brush.color);
    return;
  }
  // The pattern keeps its own reference to the tile, and the context one to the pattern, so both
  // handles may be released on return.
  const CairoPattern pattern(cairo_pattern_create_for_surface(tile.get()));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  cairo_matrix_t at;
  // A pattern matrix maps picture to tile, hence the minus signs: with the origin at x = 3,
  // picture column 3 shows tile column 0. Rounding keeps tile pixels on whole picture pixels.
  cairo_matrix_init_translate(&at, -std::round(state.brushOrigin.x),
                              -std::round(state.brushOrigin.y));
  cairo_pattern_set_matrix(pattern.get(), &at);
  cairo_set_source(cr, pattern.get());
}

void Painter::Fill(const DevicePath& path, bool winding, const Brush& brush, const DcState& state) {
  if (brush.style == BS_NULL || path.Empty()) return;
  // The path is built on the picture's context just to measure it, then dropped; the callback
  // builds it again on whichever context it gets.
  cairo_new_path(cr_);
  path.AddTo(cr_, 0, false);
  PixelBox box;
  cairo_path_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
  cairo_new_path(cr_);
  Paint(state, brush.color, box, [&](cairo_t* cr) {
    SetBrushSource(cr, brush, state);
    cairo_new_path(cr);
    path.AddTo(cr, 0, false);
    cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  });
}

void Painter::Stroke(const DevicePath& original, const DeviceStroke& stroke, const DcState& state) {
  if (!stroke.visible || original.Empty()) return;
  // Round and square caps reach past the ends by half the width, so only butt ends are fitted to
  // pixel edges.
  const DevicePath path = stroke.cap == CAIRO_LINE_CAP_BUTT ? WithPixelEnds(original) : original;
  // cairo walks every dash of a path, seen or not: a pattern too fine for the path's length
  // draws solid.
  double period = 0;
  for (double d : stroke.dashes) period += d;
  // With dashes of 3 and 1 the period is 4, and the line stays dashed up to 4,194,304 pixels.
  // Dashes that sum to zero fail this test too and draw solid; cairo would put the context in
  // error for them.
  const bool dashed = !stroke.dashes.empty() && path.LengthInside() / period <= kMostDashes;
  cairo_new_path(cr_);
  path.AddTo(cr_, 0.5, true);
  PixelBox box;
  cairo_path_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
  cairo_new_path(cr_);
  // Wide enough for any join a miter limit allows.
  const double reach = stroke.width / 2 * std::max(stroke.miterLimit, 2.0) + 1;
  // A width of 4 with a miter limit of 10 grows the box by 21 pixels on each side. The floor of 2
  // leaves room for the corners of square caps when the limit is small, and the extra pixel for
  // soft edges.
  box = {box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
  Paint(state, stroke.color, box, [&](cairo_t* cr) {
    cairo_new_path(cr);
    // Pixel centres: a one-pixel line at y lights the row y, as GDI's does.
    path.AddTo(cr, 0.5, true);
    cairo_set_line_width(cr, stroke.width);
    cairo_set_line_cap(cr, stroke.cap);
    cairo_set_line_join(cr, stroke.join);
    cairo_set_miter_limit(cr, stroke.miterLimit);
    // In the opaque mode the gaps show the background colour: the whole line is stroked solid
    // first, keeping the path, and the dashes go over it.
    if (dashed && state.bkMode == OPAQUE) {
      SetColorSource(cr, state.bkColor);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_stroke_preserve(cr);
    }
    if (dashed) cairo_set_dash(cr, stroke.dashes.data(), int(stroke.dashes.size()), 0);
    SetColorSource(cr, stroke.color);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
}

void Painter::PaintCopy(const DcState& state, const PixelBox& box,
                        const std::function<void(cairo_t*)>& paint) {
  if (!Charge(box, state.clip.Mask() ? kMaskedWeight : 1)) return;
  PaintThroughClip(state.clip, paint, &box);
}

void Painter::Paint(const DcState& state, ColorRef color, const PixelBox& box,
                    const std::function<void(cairo_t*)>& paint) {
  if (state.rop2 == R2_NOP) return;
  const bool copy = state.rop2 == R2_COPYPEN;
  const double weight = copy ? 1 : kCombinedWeight;
  // The weights multiply: a raster operation under a mask costs 24 for each pixel.
  if (!Charge(box, state.clip.Mask() ? weight * kMaskedWeight : weight)) return;
  if (copy)
    PaintThroughClip(state.clip, paint, &box);
  else
    PaintCombined(state, color, box, paint);
}

void Painter::PaintThroughClip(const Clip& clip, const std::function<void(cairo_t*)>& paint,
                               const PixelBox* box) {
  // A painted pixel that kept its mark would be emptied by a later raster operation that turns it
  // white.
  if (box) ForgetPaper(*box);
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
    // The paint is collected in a group so that the mask applies once to the finished result,
    // however many steps the callback takes. The mask lies at the picture's origin.
    cairo_push_group(cr_);
    paint(cr_);
    cairo_pop_group_to_source(cr_);
    cairo_mask_surface(cr_, clip.Mask(), 0, 0);
  }
  cairo_restore(cr_);
}

bool Painter::Cover(const DcState& state, const PixelBox& box,
                    const std::function<void(cairo_t*)>& paint, CoveredArea& area) {
  // Rounded outward, so that partly covered edge pixels are included: 2.3 to 5.1 becomes columns 2
  // to 5.
  area.left = PixelIndex(std::floor(box.left), 0, width_);
  area.top = PixelIndex(std::floor(box.top), 0, height_);
  const int right = PixelIndex(std::ceil(box.right), 0, width_);
  const int bottom = PixelIndex(std::ceil(box.bottom), 0, height_);
  if (right <= area.left || bottom <= area.top) return false;
  area.width = right - area.left;
  area.height = bottom - area.top;

  // Drawn into a buffer kept from one operation to the next.
  area.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, area.width);
  coverage_.assign(std::size_t(area.stride) * area.height, 0);
  {
    const CairoSurface shape(cairo_image_surface_create_for_data(
        coverage_.data(), CAIRO_FORMAT_A8, area.width, area.height, area.stride));
    {
      // The context goes before the surface is finished, and the surface is finished before the
      // buffer it borrows is read below.
      const CairoContext cr(cairo_create(shape.get()));
      // Moves the area's corner to the buffer's, so that the clip and the callback can go on using
      // picture coordinates. It must come before both. The buffer holds alpha alone, so
      // transparent parts of a source leave no coverage.
      cairo_translate(cr.get(), -area.left, -area.top);
      state.clip.Apply(cr.get());
      paint(cr.get());
    }
    cairo_surface_finish(shape.get());
  }
  // Coverage is indexed from the area's corner but the mask from the picture's, so the mask must
  // span the whole picture.
  if (cairo_surface_t* mask = state.clip.Mask()) {
    cairo_surface_flush(mask);
    const std::uint8_t* m = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) {
        std::uint8_t& c = coverage_[std::size_t(y) * area.stride + x];
        c = std::uint8_t(Premultiply(c, m[std::size_t(area.top + y) * maskStride + area.left + x]));
      }
  }
  return true;
}

std::uint8_t* Painter::PaperMarks() {
  // Made on first use, so pictures without combined operations never allocate it. Zero means not
  // paper; Combine recognises untouched pixels by their zero alpha instead.
  if (paper_.empty()) paper_.assign(std::size_t(width_) * height_, 0);
  return paper_.data();
}

void Painter::ForgetPaper(const PixelBox& box) {
  if (paper_.empty()) return;
  const int left = PixelIndex(std::floor(box.left), 0, width_);
  const int right = PixelIndex(std::ceil(box.right), 0, width_);
  const int top = PixelIndex(std::floor(box.top), 0, height_);
  const int bottom = PixelIndex(std::ceil(box.bottom), 0, height_);
  for (int y = top; y < bottom && left < right; ++y)
    std::fill_n(paper_.data() + std::size_t(y) * width_ + left, right - left, 0);
}

void Painter::PaintCombined(const DcState& state, ColorRef color, const PixelBox& box,
                            const std::function<void(cairo_t*)>& paint) {
  const std::uint32_t pen = RgbOf(color);
  const int rop2 = state.rop2;
  // The operation is the same on every row and column, so both indexes go unused. Paint has
  // already charged for the work.
  Combine(state, box, paint, [&](int) {
    return [rop2, pen](std::uint32_t before, int) { return ApplyRop2(rop2, pen, before); };
  });
}
