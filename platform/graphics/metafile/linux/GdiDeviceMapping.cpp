// The device context's mapping from logical units to the picture, its object table and its
// saved states.
#include <cmath>

#include "platform/graphics/metafile/linux/GdiDevice.h"

using namespace gdi;

namespace {

// Deeper nesting than any drawing program makes; further saves are ignored.
constexpr std::size_t kDeepestSave = 4096;

// A zero determinant means the matrix flattens the plane and has no inverse. The determinant is
// tested for finiteness too, because finite entries such as 1e200 can overflow in the products.
bool Usable(const cairo_matrix_t& m) {
  const double det = m.xx * m.yy - m.xy * m.yx;
  return std::isfinite(m.xx) && std::isfinite(m.xy) && std::isfinite(m.yx) && std::isfinite(m.yy) &&
         std::isfinite(m.x0) && std::isfinite(m.y0) && det != 0 && std::isfinite(det);
}

// In the other modes the extents are fixed by SetMapMode, and the extent setters ignore calls.
bool ScalesFreely(int mode) {
  return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

}  // namespace

GdiDevice::GdiDevice(cairo_t* cr, const PlaybackSetup& setup, FontCache& fonts)
    : cr_(cr),
      setup_(setup),
      fonts_(fonts),
      painter_(cr, setup.width, setup.height, setup.workBudget),
      objects_(setup.objectSlots) {
  // std::get throws if the stock object is of another type, so these three numbers must name a
  // pen, a brush and a font.
  state_.pen = std::get<Pen>(StockObject(BLACK_PEN));
  state_.brush = std::get<Brush>(StockObject(WHITE_BRUSH));
  state_.font = std::get<Font>(StockObject(13));
  // Here the box is the window and the picture the viewport: a box from (100, 50) to (300, 150) in
  // a picture of 400 by 200 gives a scale of 2, with the box's corner at the origin. SetMapMode
  // and the viewport setters then do nothing, so that a recording cannot undo this fit.
  if (setup_.windowFillsPicture) {
    Mapping& m = state_.mapping;
    m.mode = MM_ANISOTROPIC;
    m.windowOrgX = setup_.box[0];
    m.windowOrgY = setup_.box[1];
    m.windowExtX = setup_.box[2] - setup_.box[0];
    m.windowExtY = setup_.box[3] - setup_.box[1];
    // PageTransform divides by the window extents, so an empty box must not leave a zero here.
    if (m.windowExtX == 0) m.windowExtX = 1;
    if (m.windowExtY == 0) m.windowExtY = 1;
    m.viewportExtX = setup_.pictureWidth;
    m.viewportExtY = setup_.pictureHeight;
  }
  UpdateTransform();
}

// Computes (logical - windowOrg) * scale + viewportOrg for each axis. With window origin 10 and
// extent 100, viewport origin 5 and extent 200, the scale is 2 and the translation 5 - 20 = -15,
// so logical 10 lands on 5.
cairo_matrix_t GdiDevice::PageTransform() const {
  const Mapping& m = state_.mapping;
  const double sx = m.viewportExtX / m.windowExtX, sy = m.viewportExtY / m.windowExtY;
  cairo_matrix_t page;
  cairo_matrix_init(&page, sx, 0, 0, sy, m.viewportOrgX - m.windowOrgX * sx,
                    m.viewportOrgY - m.windowOrgY * sy);
  return page;
}

// full_ is a cached product: whatever changes the mapping or the world transform must call this
// before anything is drawn. cairo_matrix_multiply applies its first operand first, so points pass
// through world, page and then toPicture.
void GdiDevice::UpdateTransform() {
  const cairo_matrix_t page = PageTransform();
  cairo_matrix_t worldPage;
  cairo_matrix_multiply(&worldPage, &state_.world, &page);
  cairo_matrix_multiply(&full_, &worldPage, &setup_.toPicture);
}

PointD GdiDevice::ToPicture(PointD logical) const {
  double x = logical.x, y = logical.y;
  cairo_matrix_transform_point(&full_, &x, &y);
  return {x, y};
}

void GdiDevice::SetMapMode(int mode) {
  // The range test relies on the mode constants being consecutive, from MM_TEXT to MM_ANISOTROPIC.
  // Origins are left as they are by a change of mode.
  if (setup_.windowFillsPicture || mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  Mapping& m = state_.mapping;
  m.mode = mode;
  const double mmX = setup_.deviceMillimetresX, mmY = setup_.deviceMillimetresY;
  // Units per millimetre of each fixed mode; the y axis of all of them points up.
  double unitsPerMm = 0;
  switch (mode) {
    case MM_TEXT:
      m.windowExtX = m.windowExtY = 1;
      m.viewportExtX = m.viewportExtY = 1;
      break;
    case MM_LOMETRIC:
    case MM_ISOTROPIC:
      unitsPerMm = 10;
      break;
    case MM_HIMETRIC:
      unitsPerMm = 100;
      break;
    case MM_LOENGLISH:
      unitsPerMm = 100 / 25.4;
      break;
    case MM_HIENGLISH:
      unitsPerMm = 1000 / 25.4;
      break;
    case MM_TWIPS:
      unitsPerMm = 1440 / 25.4;
      break;
    default:  // MM_ANISOTROPIC keeps the extents it finds
      break;
  }
  // Zero marks the modes that have already set their extents or keep them. For the rest the window
  // is the device's size in units and the viewport its size in pixels: a device 320 mm and 1280
  // pixels wide in MM_LOMETRIC gives 3200 units on 1280 pixels, so 100 units, or 10 mm, take 40
  // pixels.
  if (unitsPerMm != 0) {
    m.windowExtX = mmX * unitsPerMm;
    m.windowExtY = mmY * unitsPerMm;
    m.viewportExtX = setup_.devicePixelsX;
    m.viewportExtY = -setup_.devicePixelsY;
  }
  UpdateTransform();
}

// Isotropic mapping keeps a unit as long in y as in x: the viewport's longer extent (in
// millimetres on the device) shrinks to match.
void GdiDevice::FixIsotropic() {
  Mapping& m = state_.mapping;
  if (m.mode != MM_ISOTROPIC) return;
  const double mmPerPixelX = setup_.deviceMillimetresX / setup_.devicePixelsX;
  const double mmPerPixelY = setup_.deviceMillimetresY / setup_.devicePixelsY;
  // The lengths are compared without sign and the extent is then scaled by a positive ratio, so an
  // axis that points up stays so. With square pixels, a window of 100 by 100 and a viewport of 400
  // by 200, x is twice as long as y and the viewport becomes 200 by 200.
  const double xUnit = std::fabs(m.viewportExtX * mmPerPixelX / m.windowExtX);
  const double yUnit = std::fabs(m.viewportExtY * mmPerPixelY / m.windowExtY);
  if (xUnit > yUnit)
    m.viewportExtX *= yUnit / xUnit;
  else if (yUnit > xUnit)
    m.viewportExtY *= xUnit / yUnit;
}

// Unlike the viewport's origin, this one can be changed even when the window is fitted to the
// picture.
void GdiDevice::SetWindowOrg(double x, double y) {
  state_.mapping.windowOrgX = x;
  state_.mapping.windowOrgY = y;
  UpdateTransform();
}

void GdiDevice::SetWindowExt(double x, double y) {
  // A zero window extent would divide by zero in PageTransform; the old extents stay in force
  // instead.
  if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  if (!setup_.windowFillsPicture && !ScalesFreely(state_.mapping.mode)) return;
  state_.mapping.windowExtX = x;
  state_.mapping.windowExtY = y;
  // The extents must be matched before the transform is rebuilt, or full_ would hold the
  // uncorrected scale.
  FixIsotropic();
  UpdateTransform();
}

void GdiDevice::SetViewportOrg(double x, double y) {
  if (setup_.windowFillsPicture) return;
  state_.mapping.viewportOrgX = x;
  state_.mapping.viewportOrgY = y;
  UpdateTransform();
}

void GdiDevice::SetViewportExt(double x, double y) {
  // A zero viewport extent would make the scale zero and full_ impossible to invert.
  if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  if (setup_.windowFillsPicture || !ScalesFreely(state_.mapping.mode)) return;
  state_.mapping.viewportExtX = x;
  state_.mapping.viewportExtY = y;
  FixIsotropic();
  UpdateTransform();
}

// Going through the setter rebuilds full_ as well.
void GdiDevice::OffsetWindowOrg(double dx, double dy) {
  SetWindowOrg(state_.mapping.windowOrgX + dx, state_.mapping.windowOrgY + dy);
}

void GdiDevice::OffsetViewportOrg(double dx, double dy) {
  SetViewportOrg(state_.mapping.viewportOrgX + dx, state_.mapping.viewportOrgY + dy);
}

void GdiDevice::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  // A numerator of 0 yields a zero extent, which SetWindowExt refuses, so the mapping stays
  // unchanged.
  SetWindowExt(state_.mapping.windowExtX * xNum / xDenom,
               state_.mapping.windowExtY * yNum / yDenom);
}

void GdiDevice::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  SetViewportExt(state_.mapping.viewportExtX * xNum / xDenom,
                 state_.mapping.viewportExtY * yNum / yDenom);
}

void GdiDevice::SetWorldTransform(const cairo_matrix_t& m) {
  // A matrix that cannot be used leaves the previous world transform in place.
  if (!Usable(m)) return;
  state_.world = m;
  UpdateTransform();
}

// The order matters: with m moving by 10 and the current world doubling, a left multiply takes x
// to (x + 10) * 2 and a right multiply to 2x + 10. An unknown mode changes nothing.
void GdiDevice::ModifyWorldTransform(const cairo_matrix_t& m, int mode) {
  constexpr int kIdentity = 1, kLeftMultiply = 2, kRightMultiply = 3, kSet = 4;
  cairo_matrix_t result;
  switch (mode) {
    case kIdentity:
      cairo_matrix_init_identity(&result);
      break;
    case kLeftMultiply:
      cairo_matrix_multiply(&result, &m, &state_.world);
      break;
    case kRightMultiply:
      cairo_matrix_multiply(&result, &state_.world, &m);
      break;
    case kSet:
      result = m;
      break;
    default:
      return;
  }
  SetWorldTransform(result);
}

// The table keeps the size it was given at construction; an index beyond it drops the object, and
// an occupied slot is overwritten.
void GdiDevice::CreateObject(std::uint32_t index, GdiObject object) {
  if (index < objects_.size()) objects_[index] = std::move(object);
}

// The lowest empty slot is taken, so an object's number depends on the creations and deletions
// before it. With a full table the object is dropped.
void GdiDevice::CreateObjectInFreeSlot(GdiObject object) {
  for (GdiObject& slot : objects_) {
    if (std::holds_alternative<std::monostate>(slot)) {
      slot = std::move(object);
      return;
    }
  }
}

// An index out of range and an empty slot both give null. The pointer refers into the table, so it
// is good only until that slot is overwritten or deleted.
const GdiObject* GdiDevice::ObjectAt(std::uint32_t index) const {
  if (index >= objects_.size() || std::holds_alternative<std::monostate>(objects_[index]))
    return nullptr;
  return &objects_[index];
}

void GdiDevice::SelectObject(std::uint32_t index) {
  if (index & kStockObject) {
    SelectStockObject(index & ~kStockObject);
    return;
  }
  const GdiObject* object = ObjectAt(index);
  if (!object) return;
  // The state takes a copy, so deleting or replacing the table's object later does not disturb
  // what is selected.
  if (const Pen* pen = std::get_if<Pen>(object)) state_.pen = *pen;
  if (const Brush* brush = std::get_if<Brush>(object)) state_.brush = *brush;
  if (const Font* font = std::get_if<Font>(object)) state_.font = *font;
  if (const Region* region = std::get_if<Region>(object)) {
    // Selecting a region makes it the clip; its rectangles are in logical units here.
    Region device;
    for (const Region::Rect& r : region->rects) {
      const PointD a = ToPicture({r.left, r.top}), b = ToPicture({r.right, r.bottom});
      device.rects.push_back({a.x, a.y, b.x, b.y});
    }
    state_.clip.Combine(&device, RGN_COPY, setup_.width, setup_.height);
    ChargeClip();
  }
}

void GdiDevice::SelectStockObject(std::uint32_t stock) {
  const GdiObject object = StockObject(stock);
  if (const Pen* pen = std::get_if<Pen>(&object)) state_.pen = *pen;
  if (const Brush* brush = std::get_if<Brush>(&object)) state_.brush = *brush;
  if (const Font* font = std::get_if<Font>(&object)) state_.font = *font;
}

// An emptied slot becomes available again to CreateObjectInFreeSlot.
void GdiDevice::DeleteObject(std::uint32_t index) {
  if (index < objects_.size()) objects_[index] = std::monostate{};
}

// The copy takes in the mapping, world transform, clip, selected objects and current position, but
// not the open path or the object table.
void GdiDevice::SaveDC() {
  if (saved_.size() < kDeepestSave) saved_.push_back(state_);
}

void GdiDevice::RestoreDC(int which) {
  const std::int64_t count = std::int64_t(saved_.size());
  // Negative numbers count back from the latest save and positive ones from the first: with three
  // states saved, -1 gives index 2, -3 and 1 both give index 0, and 4 is out of range and ignored.
  const std::int64_t index = which < 0 ? count + which : std::int64_t(which) - 1;
  if (which == 0 || index < 0 || index >= count) return;
  state_ = saved_[std::size_t(index)];
  // The restored state leaves the stack together with those saved after it, so it cannot be
  // restored twice.
  saved_.resize(std::size_t(index));
  // full_ lies outside the saved state and must be rebuilt from the restored mapping.
  UpdateTransform();
}
