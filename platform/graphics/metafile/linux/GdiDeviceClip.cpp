// Clipping and regions.
#include <algorithm>
#include <cmath>

#include "platform/graphics/metafile/linux/GdiDevice.h"

using namespace gdi;

namespace {

// A turn of 90 degrees also fails this test, although rectangles stay rectangles under it; it then
// takes the slower path route, which holds for any mapping.
bool AxisAligned(const cairo_matrix_t& m) {
  return m.xy == 0 && m.yx == 0;
}

}  // namespace

// Call this after the clip has changed, since it looks at the mask the new clip holds. A mask
// costs the whole picture at weight 2, however small the area it leaves open.
void GdiDevice::ChargeClip() {
  if (state_.clip.Mask()) painter_.Charge({0, 0, double(setup_.width), double(setup_.height)}, 2);
}

void GdiDevice::CombineClipRect(const Box& box, int mode) {
  // Without rotation or shear two mapped corners describe the whole rectangle. Otherwise it
  // becomes a slanted quad, which a Region cannot hold, so it is combined as a path.
  if (AxisAligned(full_)) {
    const PointD a = ToPicture({box.left, box.top}), b = ToPicture({box.right, box.bottom});
    const Region region{{{a.x, a.y, b.x, b.y}}};
    state_.clip.Combine(&region, mode, setup_.width, setup_.height);
  } else {
    DevicePath shape;
    AddRectangle(shape, box, full_);
    state_.clip.CombinePath(shape, true, mode, setup_.width, setup_.height);
  }
  ChargeClip();
}

void GdiDevice::IntersectClipRect(double left, double top, double right, double bottom) {
  CombineClipRect(Box{left, top, right, bottom}, RGN_AND);
}

void GdiDevice::ExcludeClipRect(double left, double top, double right, double bottom) {
  CombineClipRect(Box{left, top, right, bottom}, RGN_DIFF);
}

// The region is in device units, so it goes through setup_.toPicture alone; the window, viewport
// and world transforms in full_ must not be applied to it.
void GdiDevice::SelectClipRegion(const Region* deviceRegion, int mode) {
  if (!deviceRegion) {
    state_.clip.Combine(nullptr, mode, setup_.width, setup_.height);
    return;
  }
  Region picture;
  for (const Region::Rect& r : deviceRegion->rects) {
    const PointD a = Mapped(setup_.toPicture, {r.left, r.top});
    const PointD b = Mapped(setup_.toPicture, {r.right, r.bottom});
    picture.rects.push_back({a.x, a.y, b.x, b.y});
  }
  state_.clip.Combine(&picture, mode, setup_.width, setup_.height);
  ChargeClip();
}

void GdiDevice::OffsetClipRegion(double dx, double dy) {
  const cairo_matrix_t m = full_;
  double x = dx, y = dy;
  // Transforming a distance leaves out the translation: under a scale of 2, an offset of 3 units
  // moves the clip 6 pixels, wherever the origin lies.
  cairo_matrix_transform_distance(&m, &x, &y);
  if (std::isfinite(x) && std::isfinite(y)) state_.clip.Offset(x, y);
  ChargeClip();
}

// Callers fill this path by the winding rule, so overlapping rectangles that run the same way
// merge; even-odd would leave holes where two overlap.
DevicePath GdiDevice::RegionPath(const Region& region, bool deviceUnits) const {
  DevicePath path;
  const cairo_matrix_t& m = deviceUnits ? setup_.toPicture : full_;
  for (const Region::Rect& r : region.rects)
    AddRectangle(path, Box{r.left, r.top, r.right, r.bottom}, m);
  return path;
}

void GdiDevice::FillRegion(const Region& region, const Brush& brush, bool deviceUnits) {
  painter_.Fill(RegionPath(region, deviceUnits), true, brush, state_);
}

// Each rectangle's border, w by h logical units thick, inside it.
void GdiDevice::FrameRegion(const Region& region, const Brush& brush, double w, double h,
                            bool deviceUnits) {
  DevicePath frame;
  const cairo_matrix_t& m = deviceUnits ? setup_.toPicture : full_;
  for (const Region::Rect& r : region.rects) {
    const double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const double top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    // Half the side is the most a border can take: on a rectangle 10 wide, w = 2 leaves an inner
    // one from 2 to 8, while w = 7 is cut to 5 and fills it completely.
    const double dx = std::min(std::fabs(w), (right - left) / 2);
    const double dy = std::min(std::fabs(h), (bottom - top) / 2);
    AddRectangle(frame, Box{left, top, right, bottom}, m);
    AddRectangle(frame, Box{left + dx, top + dy, right - dx, bottom - dy}, m);
  }
  // The even-odd rule leaves the inner rectangle unpainted, as it lies inside two outlines.
  painter_.Fill(frame, false, brush, state_);
}

void GdiDevice::InvertRegion(const Region& region, bool deviceUnits) {
  // Working on a copy keeps the device context's own rop2 for later drawing.
  DcState inverting = state_;
  inverting.rop2 = R2_NOT;
  painter_.Fill(RegionPath(region, deviceUnits), true, Brush{}, inverting);
}

void GdiDevice::SetPixel(PointD p, ColorRef color) {
  const PointD a = ToPicture(p);
  PointD b = ToPicture({p.x + 1, p.y + 1});
  // At least the one pixel the point falls in.
  const double left = std::floor(std::min(a.x, b.x)), top = std::floor(std::min(a.y, b.y));
  // At a scale of 0.25 the unit at 5 maps to 1.25 to 1.5 and is widened to pixel 1 to 2; at a
  // scale of 3 the unit at 2 covers 6 to 9.
  const double right = std::max({std::max(a.x, b.x), left + 1});
  const double bottom = std::max({std::max(a.y, b.y), top + 1});
  DevicePath square;
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  AddRectangle(square, Box{left, top, right, bottom}, identity);
  painter_.Fill(square, true, Brush{BS_SOLID, color, 0, nullptr, false}, state_);
}
