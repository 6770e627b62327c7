#include "platform/graphics/metafile/linux/Clip.h"

#include <algorithm>
#include <cmath>

using namespace gdi;

namespace {

constexpr double kSubpixels = 16;

int ToGrid(double v) {
  const double scaled = std::round(v * kSubpixels);
  // Regions far outside the picture only need to stay far outside it.
  return static_cast<int>(std::clamp(scaled, -1e9, 1e9));
}

std::shared_ptr<cairo_region_t> MakeRegion(cairo_region_t* region) {
  return {region, cairo_region_destroy};
}

std::shared_ptr<cairo_region_t> RegionOf(const Region& region) {
  cairo_region_t* r = cairo_region_create();
  for (const Region::Rect& rect : region.rects) {
    const int left = ToGrid(std::min(rect.left, rect.right)),
              right = ToGrid(std::max(rect.left, rect.right));
    const int top = ToGrid(std::min(rect.top, rect.bottom)),
              bottom = ToGrid(std::max(rect.top, rect.bottom));
    if (right <= left || bottom <= top) continue;
    const cairo_rectangle_int_t box{left, top, right - left, bottom - top};
    cairo_region_union_rectangle(r, &box);
  }
  return MakeRegion(r);
}

std::shared_ptr<cairo_region_t> WholePicture(int width, int height) {
  const cairo_rectangle_int_t box{0, 0, ToGrid(width), ToGrid(height)};
  return MakeRegion(cairo_region_create_rectangle(&box));
}

void AddRegionPath(cairo_t* cr, const cairo_region_t* region) {
  const int count = cairo_region_num_rectangles(region);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t box;
    cairo_region_get_rectangle(region, i, &box);
    cairo_rectangle(cr, box.x / kSubpixels, box.y / kSubpixels, box.width / kSubpixels,
                    box.height / kSubpixels);
  }
}

// x * y / 255, rounded, without a division.
unsigned Times(unsigned x, unsigned y) {
  const unsigned t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

void Clip::Combine(const Region* region, int mode, int width, int height) {
  if (mode < RGN_AND || mode > RGN_COPY) return;
  if (mode == RGN_COPY && !region) {
    *this = Clip();
    return;
  }
  if (!region) return;
  const auto other = RegionOf(*region);
  if (mode == RGN_COPY) {
    *this = Clip();
    region_ = other;
    return;
  }
  if (mask_ || (!paths_.empty() && mode != RGN_AND)) {
    ToMask(width, height);
    cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(shape);
    AddRegionPath(cr, other.get());
    cairo_fill(cr);
    cairo_destroy(cr);
    CombineMask(shape, mode);
    cairo_surface_destroy(shape);
    return;
  }
  if (mode == RGN_OR && !region_) return;  // everything already
  auto combined = MakeRegion(region_ ? cairo_region_copy(region_.get())
                                     : cairo_region_copy(WholePicture(width, height).get()));
  switch (mode) {
    case RGN_AND:
      cairo_region_intersect(combined.get(), other.get());
      break;
    case RGN_OR:
      cairo_region_union(combined.get(), other.get());
      break;
    case RGN_XOR:
      cairo_region_xor(combined.get(), other.get());
      break;
    case RGN_DIFF:
      cairo_region_subtract(combined.get(), other.get());
      break;
  }
  region_ = combined;
}

void Clip::CombinePath(const DevicePath& path, bool winding, int mode, int width, int height) {
  if (mode < RGN_AND || mode > RGN_COPY) return;
  auto shared = std::make_shared<const DevicePath>(path);
  if (mode == RGN_COPY) {
    *this = Clip();
    paths_.push_back({shared, winding});
    return;
  }
  if (mode == RGN_AND && !mask_) {
    paths_.push_back({shared, winding});
    return;
  }
  ToMask(width, height);
  cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(shape);
  path.AddTo(cr, 0, false);
  cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_destroy(cr);
  CombineMask(shape, mode);
  cairo_surface_destroy(shape);
}

void Clip::Offset(double dx, double dy) {
  if (region_) {
    auto moved = MakeRegion(cairo_region_copy(region_.get()));
    cairo_region_translate(moved.get(), ToGrid(dx), ToGrid(dy));
    region_ = moved;
  }
  for (PathClip& clip : paths_) {
    DevicePath moved;
    for (DevicePath::Segment s : clip.path->Segments()) {
      for (PointD* p : {&s.to, &s.control1, &s.control2}) {
        p->x += dx;
        p->y += dy;
      }
      if (s.kind == DevicePath::Kind::Move) moved.MoveTo(s.to);
      if (s.kind == DevicePath::Kind::Line) moved.LineTo(s.to);
      if (s.kind == DevicePath::Kind::Curve) moved.CurveTo(s.control1, s.control2, s.to);
      if (s.kind == DevicePath::Kind::Close) moved.Close();
    }
    clip.path = std::make_shared<const DevicePath>(std::move(moved));
  }
  if (mask_) {
    cairo_surface_t* moved = cairo_surface_create_similar_image(
        mask_.get(), CAIRO_FORMAT_A8, cairo_image_surface_get_width(mask_.get()),
        cairo_image_surface_get_height(mask_.get()));
    cairo_t* cr = cairo_create(moved);
    cairo_set_source_surface(cr, mask_.get(), dx, dy);
    cairo_paint(cr);
    cairo_destroy(cr);
    mask_ = SurfacePtr(moved, cairo_surface_destroy);
  }
}

void Clip::Apply(cairo_t* cr) const {
  cairo_reset_clip(cr);
  if (region_) {
    cairo_new_path(cr);
    AddRegionPath(cr, region_.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
  }
  for (const PathClip& clip : paths_) {
    cairo_new_path(cr);
    clip.path->AddTo(cr, 0, false);
    cairo_set_fill_rule(cr, clip.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
  }
  cairo_new_path(cr);
}

void Clip::ToMask(int width, int height) {
  if (mask_) return;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(mask);
  Apply(cr);
  cairo_paint(cr);
  cairo_destroy(cr);
  region_.reset();
  paths_.clear();
  mask_ = SurfacePtr(mask, cairo_surface_destroy);
}

// Byte by byte: cairo has no fast way to combine two A8 masks by these operators.
void Clip::CombineMask(cairo_surface_t* shape, int mode) {
  const int width = cairo_image_surface_get_width(mask_.get());
  const int height = cairo_image_surface_get_height(mask_.get());
  // A copy, since saved states may share the mask.
  cairo_surface_t* combined = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_surface_flush(mask_.get());
  cairo_surface_flush(shape);
  cairo_surface_flush(combined);
  const int stride = cairo_image_surface_get_stride(combined);
  const std::uint8_t* a = cairo_image_surface_get_data(mask_.get());
  const std::uint8_t* b = cairo_image_surface_get_data(shape);
  std::uint8_t* out = cairo_image_surface_get_data(combined);
  const std::size_t count = std::size_t(stride) * height;
  const auto each = [&](auto&& combine) {
    for (std::size_t i = 0; i < count; ++i) out[i] = std::uint8_t(combine(a[i], b[i]));
  };
  switch (mode) {
    case RGN_AND:
      each([](unsigned m, unsigned c) { return Times(m, c); });
      break;
    case RGN_OR:
      each([](unsigned m, unsigned c) { return m + c - Times(m, c); });
      break;
    case RGN_XOR:
      each([](unsigned m, unsigned c) { return m + c - 2 * Times(m, c); });
      break;
    case RGN_DIFF:
      each([](unsigned m, unsigned c) { return Times(m, 255 - c); });
      break;
    default:
      each([](unsigned, unsigned c) { return c; });
      break;
  }
  cairo_surface_mark_dirty(combined);
  mask_ = SurfacePtr(combined, cairo_surface_destroy);
}
