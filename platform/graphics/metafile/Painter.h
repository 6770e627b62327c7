#pragma once
// Puts fills and strokes on the picture's pixels: the brush or pen as a cairo source, the
// clip, and the binary raster operations that read the destination.
#include <cairo.h>

#include <functional>
#include <vector>

#include "platform/graphics/metafile/DcState.h"
#include "platform/graphics/metafile/DevicePath.h"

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

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void SetBrushSource(cairo_t* cr, const Brush& brush, const DcState& state);
  void PaintThroughClip(const Clip& clip, const std::function<void(cairo_t*)>& paint,
                        const PixelBox* box = nullptr);
  void PaintCombined(const DcState& state, ColorRef color, const PixelBox& box,
                     const std::function<void(cairo_t*)>& paint);

  cairo_t* cr_;
  int width_, height_;
  double budget_;
  std::vector<std::uint8_t> coverage_;  // of the last combined operation, kept for the next
};
