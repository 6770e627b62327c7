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

struct PixelBox {
  double left, top, right, bottom;
};

// The colour as cairo takes it.
void SetColorSource(cairo_t* cr, ColorRef color);

class Painter {
 public:
  Painter(cairo_t* cr, int width, int height);

  void Fill(const DevicePath& path, bool winding, const Brush& brush, const DcState& state);
  void Stroke(const DevicePath& path, const DeviceStroke& stroke, const DcState& state);

  // Runs paint, which sets its own source and paints inside box (in the picture's pixels),
  // with the state's clip and binary raster operation; color stands for the pen or brush in
  // the operation.
  void Paint(const DcState& state, ColorRef color, const PixelBox& box,
             const std::function<void(cairo_t*)>& paint);
  // The same with the clip alone, the source painted as it is.
  void PaintCopy(const DcState& state, const std::function<void(cairo_t*)>& paint);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void SetBrushSource(const Brush& brush, const DcState& state);
  void PaintThroughClip(const Clip& clip, const std::function<void(cairo_t*)>& paint,
                        const PixelBox* box = nullptr);
  void PaintCombined(const DcState& state, ColorRef color, const PixelBox& box,
                     const std::function<void(cairo_t*)>& paint);

  cairo_t* cr_;
  int width_, height_;
};

// One of the sixteen binary raster operations on 24-bit colours.
std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t destination);
