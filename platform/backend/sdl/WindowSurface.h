#pragma once
// Where a window's pixels are drawn, and how they reach the screen.
#include "platform/backend/Backend.h"

namespace backend {

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  // 32 bits a pixel, x, red, green and blue from the highest byte, for the window's present
  // size; made anew when the size changed. Empty when there is nothing to draw on.
  virtual PixelBuffer Pixels() = 0;
  // Shows that part of the window as drawn (the rest lies off the displays), and waits until
  // it is on the screen.
  virtual void Put(const Backend::Area& part) = 0;
};

}  // namespace backend
