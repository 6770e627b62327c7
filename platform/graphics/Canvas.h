#pragma once
// Drawing on a window's pixels: plain rectangles and pictures, cut at a clip rectangle, with
// an origin that may lie anywhere. The same pixel code on every system; only text needs the
// system's fonts (see CanvasText.h). Places and sizes are in the menu's own units; the
// canvas shows them at its scale (see Scale.h).
#include <cstdint>

#include "platform/backend/Backend.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Scale.h"

class TGraphic;
class PixelImage;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

class TCanvas {
 public:
  // Draws into target; the clip starts as the whole of it and the origin at its corner.
  explicit TCanvas(const backend::PixelBuffer& target, TScale scale = {});
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void FillRect(const TRect& rect, TColor color);
  // Draws the graphic at its own size with its top-left corner at (X, Y), cut at the clip;
  // nothing for nothing or an image without pixels. Enlarged, a picture's pixels are
  // repeated at a whole scale and blended smoothly at any other; a drawing that can be
  // made at any size (a metafile) is made at the size it takes on the screen.
  void Draw(int X, int Y, const TGraphic* Graphic);

  // Narrows the clip to the part of it inside rect (in the canvas's coordinates).
  void IntersectClip(const TRect& rect);
  // Moves the origin by (dx, dy): what was drawn at (dx, dy) is then drawn at (0, 0).
  void MoveOrigin(int dx, int dy);
  // The clip in the canvas's coordinates, ends not included, covering every pixel of it;
  // empty when nothing shows.
  struct Bounds {
    std::int64_t Left, Top, Right, Bottom;
  };
  Bounds ClipBounds() const;
  // The clip in the target's pixels.
  Bounds TargetClip() const { return {FClipLeft, FClipTop, FClipRight, FClipBottom}; }
  // Narrows the clip to the part of it inside bounds (in the target's pixels).
  void IntersectTargetClip(const Bounds& bounds);

  const backend::PixelBuffer& Target() const { return FTarget; }
  TScale Scale() const { return FScale; }
  // Where the canvas's (0, 0) lies, in the menu's units from the target's top-left corner;
  // at the scale of 1 these are the target's pixels.
  std::int64_t OriginX() const { return FOriginX; }
  std::int64_t OriginY() const { return FOriginY; }

 private:
  // The image at its own size with its top-left corner at (x0, y0) of the target's pixels.
  void Put(std::int64_t x0, std::int64_t y0, const PixelImage& image);
  // The image enlarged to width by height of the target's pixels.
  void PutEnlarged(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                   const PixelImage& image);

  backend::PixelBuffer FTarget;
  TScale FScale;
  // In the target's pixels, ends not included; never outside the target.
  std::int64_t FClipLeft, FClipTop, FClipRight, FClipBottom;
  std::int64_t FOriginX = 0, FOriginY = 0;
};

// The plain colour as the window surface stores it: blue in the lowest byte, opaque.
std::uint32_t ColorToPixel(TColor color);
