#pragma once
// Tells the second press of a double-click from a single press as Windows does: the same
// button on the same window, at most 500 ms after the first press, inside the 4 by 4 pixel
// box centred on it (two pixels to the left and above, one to the right and below), the box
// growing with the window's scale. A press that completes a double-click starts none, so a
// third quick press is a single one again.
#include <cstdint>

#include "platform/backend/Backend.h"

namespace backend {

class DoubleClickRule {
 public:
  static constexpr std::uint32_t kTimeMs = 500;
  static constexpr int kBox = 4;

  // Returns 2 for the second press of a double-click, else 1. Times are milliseconds of a
  // 32-bit clock that may wrap; scalePer96 is the window's scale in 96ths (see WindowParams).
  int Press(std::uint32_t window, MouseButton button, int x, int y, std::uint32_t timeMs,
            int scalePer96 = 96) {
    const int box = kBox * scalePer96 / 96;
    const bool second = armed_ && window == window_ && button == button_ &&
                        static_cast<std::uint32_t>(timeMs - time_) <= kTimeMs &&
                        InBox(static_cast<long long>(x) - x_, box) &&
                        InBox(static_cast<long long>(y) - y_, box);
    armed_ = !second;
    window_ = window;
    button_ = button;
    x_ = x;
    y_ = y;
    time_ = timeMs;
    return second ? 2 : 1;
  }

 private:
  static bool InBox(long long offset, int box) { return offset >= -box / 2 && offset < box / 2; }

  bool armed_ = false;
  std::uint32_t window_ = 0;
  MouseButton button_ = MouseButton::Left;
  int x_ = 0, y_ = 0;
  std::uint32_t time_ = 0;
};

}  // namespace backend
