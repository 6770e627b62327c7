#pragma once
// The clipping region of a device context, in the pixels of the picture being drawn.
// Rectangles combine exactly, as GDI's regions do; a path intersects as a path. Combining a
// path in any other way than by intersection turns the whole clip into a mask.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/metafile/linux/DevicePath.h"
#include "platform/graphics/metafile/linux/GdiObjects.h"

class Clip {
 public:
  // Nothing clipped: the whole picture.
  Clip() = default;

  // Combines with a region given in picture pixels, by one of the RGN_ modes. RGN_COPY with
  // no region (a null pointer) removes the clip.
  void Combine(const Region* region, int mode, int width, int height);
  // Combines with the inside of a path, by one of the RGN_ modes.
  void CombinePath(const DevicePath& path, bool winding, int mode, int width, int height);
  void Offset(double dx, double dy);

  // Sets the context's clip (without the mask).
  void Apply(cairo_t* cr) const;
  // Clips keep the memory of their masks for the next; this gives it back, once a picture
  // is drawn.
  static void ReleaseKeptMemory();

  // An A8 mask of the picture's size, where the clip is one; otherwise nothing.
  cairo_surface_t* Mask() const { return mask_.get(); }

 private:
  struct PathClip {
    std::shared_ptr<const DevicePath> path;
    bool winding;
  };
  using RegionPtr = std::shared_ptr<cairo_region_t>;
  using SurfacePtr = std::shared_ptr<cairo_surface_t>;

  // A shape drawn for combining: pixels outside its box are empty.
  struct TShape {
    cairo_surface_t* surface;
    int left, top, right, bottom;
  };

  void ToMask(int width, int height);
  static TShape Shape(int width, int height, cairo_fill_rule_t rule,
                      const std::function<void(cairo_t*)>& addPath);
  void CombineMask(const TShape& shape, int mode);
  static void ClearOutside(std::uint8_t* bytes, int stride, int height, const TShape& shape);

  RegionPtr region_;  // in sixteenths of a pixel; none for the whole picture
  std::vector<PathClip> paths_;
  SurfacePtr mask_;
};
