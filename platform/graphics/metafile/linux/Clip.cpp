/*
 * Holds a clip in one of two forms: a region on a sub-pixel grid intersected with a list of paths,
 * or an 8-bit coverage mask of the picture's size. Combine and CombinePath keep the first form
 * while it can express the result; otherwise ToMask renders it, Shape draws the new operand and
 * CombineMask merges the two byte by byte. Once there is a mask, region and paths are empty until
 * a copy mode starts afresh. Apply hands cairo only region and paths, so a caller must apply the
 * mask itself. Copies of a clip share their parts, so a shared part is replaced, not changed.
 */
#include "platform/graphics/metafile/linux/Clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/linux/CairoHandles.h"

using namespace gdi;

namespace {

constexpr double kSubpixels = 16;

int ToGrid(double v) {
  const double scaled = std::round(v * kSubpixels);
  // Regions far outside the picture only need to stay far outside it.
  return static_cast<int>(std::clamp(scaled, -1e9, 1e9));
}

std::shared_ptr<cairo_region_t> MakeRegion(cairo_region_t* region) {
  return std::shared_ptr<cairo_region_t>(CairoRegion(region));
}

std::shared_ptr<cairo_region_t> RegionOf(const Region& region) {
  cairo_region_t* r = cairo_region_create();
  for (const Region::Rect& rect : region.rects) {
    // Edges may come in either order. A rectangle that rounds to no width or height is skipped, so
    // the region can end up empty, which shuts out everything, unlike an unset region_, which
    // limits nothing.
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
  // Stands for the unlimited clip where an operation needs an actual region to work on.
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

// A8 surfaces of the picture's size, kept when freed: a clip that is combined again and again
// would otherwise pay for fresh memory (its page faults) at every step. Their bytes are left
// as they were.
constexpr std::size_t kKeptMasks = 4;

// Holds masks of one size at a time; asking for another size empties it.
struct MaskPool {
  int width = 0, height = 0;
  std::vector<CairoSurface> kept;
};

// One pool per thread needs no lock. A mask goes back to the pool of whichever thread drops its
// last reference.
thread_local MaskPool pool;
thread_local std::shared_ptr<cairo_surface_t> scratch;  // the shape being combined

void Keep(cairo_surface_t* freed) {
  // Owns the surface from the start, so one that does not fit the pool is destroyed on return.
  CairoSurface surface(freed);
  if (pool.kept.size() < kKeptMasks && cairo_image_surface_get_width(freed) == pool.width &&
      cairo_image_surface_get_height(freed) == pool.height)
    pool.kept.push_back(std::move(surface));
}

std::shared_ptr<cairo_surface_t> NewMask(int width, int height) {
  if (width != pool.width || height != pool.height) {
    pool.kept.clear();
    pool.width = width;
    pool.height = height;
  }
  CairoSurface surface;
  if (pool.kept.empty()) {
    surface.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  } else {
    surface = std::move(pool.kept.back());
    pool.kept.pop_back();
  }
  // Keep as the deleter brings the surface back to the pool. A reused mask still holds old bytes,
  // so the caller has to clear or overwrite all of it.
  return {surface.release(), Keep};
}

std::uint8_t* BytesOf(cairo_surface_t* surface) {
  // Finishes pending drawing before the bytes are used; whoever writes to them must mark the
  // surface dirty afterwards.
  cairo_surface_flush(surface);
  return cairo_image_surface_get_data(surface);
}

// x * y / 255, rounded, without a division.
unsigned Times(unsigned x, unsigned y) {
  // Full coverage leaves the other value unchanged: 255 * 128 + 128 = 32768, and (32768 + 128) >>
  // 8 = 128.
  const unsigned t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

void Clip::Combine(const Region* region, int mode, int width, int height) {
  if (mode < RGN_AND || mode > RGN_COPY) return;
  // Copying a null region removes the clip altogether; with the other modes a null region changes
  // nothing.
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
  // Intersecting can keep the paths, since cairo intersects region and paths when they are
  // applied. Any other mode would have to change the paths' area too, which only a mask can
  // express.
  if (mask_ || (!paths_.empty() && mode != RGN_AND)) {
    ToMask(width, height);
    CombineMask(Shape(width, height, CAIRO_FILL_RULE_WINDING,
                      [&other](cairo_t* cr) { AddRegionPath(cr, other.get()); }),
                mode);
    return;
  }
  if (mode == RGN_OR && !region_) return;  // everything already
  // Works on a copy because saved states may hold the same region. Without a region the whole
  // picture is the start, so excluding the left half of an unclipped picture leaves the right
  // half.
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
  // The path is copied once and then shared by all copies of the clip.
  auto shared = std::make_shared<const DevicePath>(path);
  if (mode == RGN_COPY) {
    *this = Clip();
    paths_.push_back({shared, winding});
    return;
  }
  // An intersection only adds to the list, which costs no pixels and keeps the edges exact until
  // drawing.
  if (mode == RGN_AND && !mask_) {
    paths_.push_back({shared, winding});
    return;
  }
  ToMask(width, height);
  CombineMask(Shape(width, height, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD,
                    [&path](cairo_t* cr) { path.AddTo(cr, 0, false); }),
              mode);
}

void Clip::Offset(double dx, double dy) {
  if (region_) {
    // Each part is rebuilt and swapped in, so that other clips sharing the old one do not move
    // with it.
    auto moved = MakeRegion(cairo_region_copy(region_.get()));
    cairo_region_translate(moved.get(), ToGrid(dx), ToGrid(dy));
    region_ = moved;
  }
  for (PathClip& clip : paths_) {
    DevicePath moved;
    // The segment is taken by value and shifted, then replayed by its kind into a new path.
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
    // A new image starts out empty, so whatever moves in from beyond the old mask's edge counts as
    // clipped away.
    CairoSurface moved(cairo_surface_create_similar_image(
        mask_.get(), CAIRO_FORMAT_A8, cairo_image_surface_get_width(mask_.get()),
        cairo_image_surface_get_height(mask_.get())));
    {
      const CairoContext cr(cairo_create(moved.get()));
      cairo_set_source_surface(cr.get(), mask_.get(), dx, dy);
      cairo_paint(cr.get());
    }
    mask_ = SurfacePtr(std::move(moved));
  }
}

void Clip::Apply(cairo_t* cr) const {
  // Replaces any clip the context had, so callers that need theirs back must save it first. The
  // current path is lost as well.
  cairo_reset_clip(cr);
  // A region without rectangles still reaches cairo_clip, where the empty path shuts out all
  // drawing.
  if (region_) {
    cairo_new_path(cr);
    AddRegionPath(cr, region_.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
  }
  // Each cairo_clip narrows the one before, which is what makes the list an intersection.
  for (const PathClip& clip : paths_) {
    cairo_new_path(cr);
    clip.path->AddTo(cr, 0, false);
    cairo_set_fill_rule(cr, clip.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
  }
  cairo_new_path(cr);
}

void Clip::ReleaseKeptMemory() {
  pool.kept.clear();
  // With the size at 0, Keep destroys masks still in use when they are freed later, instead of
  // pooling them. Only the calling thread's memory is released.
  pool.width = pool.height = 0;
  scratch.reset();
}

void Clip::ToMask(int width, int height) {
  if (mask_) return;
  SurfacePtr mask = NewMask(width, height);
  // A mask from the pool holds old bytes that painting through a clip would leave standing outside
  // it.
  std::memset(BytesOf(mask.get()), 0,
              std::size_t(cairo_image_surface_get_stride(mask.get())) * height);
  cairo_surface_mark_dirty(mask.get());
  {
    const CairoContext cr(cairo_create(mask.get()));
    Apply(cr.get());
    // A new context's source is opaque black, so this writes 255 inside the clip, partial values
    // along its edges, and 255 everywhere when there is no clip.
    cairo_paint(cr.get());
  }
  // Must come after the painting, because Apply reads both.
  region_.reset();
  paths_.clear();
  mask_ = mask;
}

// The shape in the scratch mask, cleared and drawn only within the box its fill covers.
Clip::TShape Clip::Shape(int width, int height, cairo_fill_rule_t rule,
                         const std::function<void(cairo_t*)>& addPath) {
  if (!scratch || cairo_image_surface_get_width(scratch.get()) != width ||
      cairo_image_surface_get_height(scratch.get()) != height)
    scratch = SurfacePtr(CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)));
  const CairoContext context(cairo_create(scratch.get()));
  cairo_t* cr = context.get();
  addPath(cr);
  cairo_set_fill_rule(cr, rule);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The extents ignore the surface's size, so they are rounded outwards and then limited to it.
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  TShape shape{scratch.get(), 0, 0, 0, 0};
  const auto within = [](double v, int limit) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
  };
  shape.left = within(std::floor(x1), width);
  shape.top = within(std::floor(y1), height);
  shape.right = within(std::ceil(x2), width);
  shape.bottom = within(std::ceil(y2), height);
  // A shape that covers nothing gets a box of no size, so an intersection clears the entire mask.
  if (shape.right <= shape.left || shape.bottom <= shape.top) {
    shape.right = shape.left;
    shape.bottom = shape.top;
  }
  std::uint8_t* bytes = BytesOf(scratch.get());
  const int stride = cairo_image_surface_get_stride(scratch.get());
  // Bytes outside the box may be left from earlier shapes, so users of the result must not read
  // there. The result itself lasts only until the next call on this thread.
  for (int y = shape.top; y < shape.bottom; ++y)
    std::memset(bytes + std::size_t(y) * stride + shape.left, 0, shape.right - shape.left);
  cairo_surface_mark_dirty(scratch.get());
  cairo_fill(cr);
  cairo_surface_flush(scratch.get());
  return shape;
}

// Byte by byte: cairo has no fast way to combine two A8 masks by these operators. Outside the
// shape's box the shape is empty: intersecting clears there, the other modes keep the mask.
void Clip::CombineMask(const TShape& shape, int mode) {
  const int width = cairo_image_surface_get_width(mask_.get());
  const int height = cairo_image_surface_get_height(mask_.get());
  const int stride = cairo_image_surface_get_stride(mask_.get());
  const std::size_t all = std::size_t(stride) * height;
  // Saved states may share the mask: they keep theirs, and this state gets a copy.
  if (mask_.use_count() > 1) {
    SurfacePtr copy = NewMask(width, height);
    std::memcpy(BytesOf(copy.get()), BytesOf(mask_.get()), all);
    mask_ = copy;
  }
  std::uint8_t* out = BytesOf(mask_.get());
  // The mask's stride indexes both surfaces, so the shape must have been made with the mask's
  // width and height.
  const std::uint8_t* b = cairo_image_surface_get_data(shape.surface);
  const auto each = [&](auto&& combine) {
    for (int y = shape.top; y < shape.bottom; ++y) {
      const std::size_t row = std::size_t(y) * stride;
      for (int x = shape.left; x < shape.right; ++x)
        out[row + x] = std::uint8_t(combine(out[row + x], b[row + x]));
    }
  };
  // Coverages combine as fractions. Two values of 128 give 64 for and, 192 for or, 128 for
  // exclusive or and 64 for difference, which keeps soft edges soft.
  switch (mode) {
    case RGN_AND:
      each([](unsigned m, unsigned c) { return Times(m, c); });
      ClearOutside(out, stride, height, shape);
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
      std::memset(out, 0, all);
      each([](unsigned, unsigned c) { return c; });
      break;
  }
  cairo_surface_mark_dirty(mask_.get());
}

void Clip::ClearOutside(std::uint8_t* bytes, int stride, int height, const TShape& shape) {
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bytes + std::size_t(y) * stride;
    if (y < shape.top || y >= shape.bottom) {
      std::memset(row, 0, stride);
      continue;
    }
    // Clears both sides of the box, padding included: with a stride of 100 and a box from 20 to
    // 30, bytes 0 to 19 and 30 to 99.
    std::memset(row, 0, shape.left);
    std::memset(row + shape.right, 0, stride - shape.right);
  }
}
