#pragma once
// Puts fills and strokes on the picture's pixels: the brush or pen as a cairo source, the
// clip, and the binary raster operations that read the destination.
#include <cairo.h>

#include <functional>
#include <vector>

#include "platform/graphics/metafile/linux/DcState.h"
#include "platform/graphics/metafile/linux/DevicePath.h"
#include "platform/graphics/metafile/linux/PixelOps.h"

// A pen made ready for the picture's pixels.
struct DeviceStroke {
  bool visible = true;
  ColorRef color = 0;
  double width = 1;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  double miterLimit = 10;
  std::vector<double> dashes;  // in pixels; empty for a solid line
};

constexpr double kUnlimitedWork = 1e300;

struct PixelBox {
  double left, top, right, bottom;
};

// The colour as cairo takes it.
void SetColorSource(cairo_t* cr, ColorRef color);

class Painter {
 public:
  // budget: the work the picture may take, in pixels painted.
  Painter(cairo_t* cr, int width, int height, double budget = kUnlimitedWork);

  void Fill(const DevicePath& path, bool winding, const Brush& brush, const DcState& state);
  void Stroke(const DevicePath& original, const DeviceStroke& stroke, const DcState& state);

  // Runs paint, which sets its own source and paints inside box (in the picture's pixels),
  // with the state's clip and binary raster operation; color stands for the pen or brush in
  // the operation.
  void Paint(const DcState& state, ColorRef color, const PixelBox& box,
             const std::function<void(cairo_t*)>& paint);
  // The same with the clip alone, the source painted as it is.
  void PaintCopy(const DcState& state, const PixelBox& box,
                 const std::function<void(cairo_t*)>& paint);

  // Charges work done over box, weight times its area in pixels of the picture. False once
  // the picture's budget is spent: from then on nothing more is drawn, so that no file can
  // keep the drawing going for long, whatever it holds.
  bool Charge(const PixelBox& box, double weight);
  bool Exhausted() const { return budget_ <= 0; }

  // Changes every pixel that paint covers inside box, under the state's clip, to what
  // rowOperation(y)(before, x) makes of it: rowOperation(y) gives the operation for the
  // pixels of row y, called once for the row. The picture has no pixels beneath it, so the
  // operation takes an empty pixel as white paper; a pixel that only such operations have
  // changed is paper still, and turns empty again where they make it white.
  template <typename RowOperation>
  void Combine(const DcState& state, const PixelBox& box,
               const std::function<void(cairo_t*)>& paint, RowOperation&& rowOperation);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void SetBrushSource(cairo_t* cr, const Brush& brush, const DcState& state);
  void PaintThroughClip(const Clip& clip, const std::function<void(cairo_t*)>& paint,
                        const PixelBox* box = nullptr);
  void PaintCombined(const DcState& state, ColorRef color, const PixelBox& box,
                     const std::function<void(cairo_t*)>& paint);
  struct CoveredArea {
    int left, top, width, height, stride;
  };
  // The coverage of paint under the clip, over the part of box in the picture; false for
  // none.
  bool Cover(const DcState& state, const PixelBox& box, const std::function<void(cairo_t*)>& paint,
             CoveredArea& area);
  std::uint8_t* PaperMarks();
  // Paints other than raster operations leave no paper where they may reach.
  void ForgetPaper(const PixelBox& box);

  cairo_t* cr_;
  int width_, height_;
  double budget_;
  std::vector<std::uint8_t> coverage_;  // of the last combined operation, kept for the next
  std::vector<std::uint8_t> paper_;     // per pixel: paper, changed only by raster operations
};

template <typename RowOperation>
void Painter::Combine(const DcState& state, const PixelBox& box,
                      const std::function<void(cairo_t*)>& paint, RowOperation&& rowOperation) {
  CoveredArea area;
  if (!Cover(state, box, paint, area)) return;
  cairo_surface_t* target = cairo_get_target(cr_);
  cairo_surface_flush(target);
  std::uint8_t* pixels = cairo_image_surface_get_data(target);
  if (!pixels) return;  // a context cairo has put in an error state draws nothing
  const int targetStride = cairo_image_surface_get_stride(target);
  std::uint8_t* marks = PaperMarks();
  for (int y = area.top; y < area.top + area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * targetStride);
    const std::uint8_t* c = coverage_.data() + std::size_t(y - area.top) * area.stride;
    std::uint8_t* paper = marks + std::size_t(y) * width_;
    const auto operation = rowOperation(y);
    for (int x = area.left; x < area.left + area.width; ++x) {
      const std::uint32_t coverage = c[x - area.left];
      if (coverage == 0) continue;
      const std::uint32_t before = OnWhite(row[x]);
      const std::uint32_t after = operation(before, x) & 0xFFFFFF;
      if (after == before) continue;
      const bool onPaper = (row[x] >> 24) == 0 || paper[x];
      const std::uint32_t result = onPaper && after == 0xFFFFFF ? 0 : 0xFF000000u | after;
      row[x] = Blend(row[x], result, coverage);
      paper[x] = onPaper;
    }
  }
  cairo_surface_mark_dirty_rectangle(target, area.left, area.top, area.width, area.height);
}
