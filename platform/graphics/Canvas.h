#pragma once
// Drawing on a window's pixels, through cairo.
#include <cairo.h>

#include "platform/backend/Backend.h"
#include "platform/graphics/Color.h"

class TGraphic;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

class TCanvas {
 public:
  explicit TCanvas(const backend::PixelBuffer& target);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  cairo_t* Context() const { return cairo_; }
  void FillRect(const TRect& rect, TColor color);
  // Sets the source colour of the context.
  void UseColor(TColor color);
  // Draws the graphic at its own size with its top-left corner at (X, Y), cut at the
  // context's clip; nothing for nothing or an image without pixels.
  void Draw(int X, int Y, const TGraphic* Graphic);

 private:
  cairo_surface_t* surface_;
  cairo_t* cairo_;
};

// A plain colour as red, green and blue from 0 to 1; system colours resolve by their index.
struct Rgb {
  double r, g, b;
};
Rgb ColorToRgb(TColor color);
