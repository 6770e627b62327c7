#include "platform/graphics/Frame3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kSide = 8;

std::uint32_t PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) {
  std::uint32_t pixel;
  std::memcpy(&pixel, &pixels[(static_cast<std::size_t>(y) * kSide + x) * 4], 4);
  return pixel & 0xFFFFFF;
}

// Rings far wider than the canvas: only those in sight are drawn, and the rectangle left
// inside them is where every ring, seen or not, would have left it.
TEST(Frame3D, RingsBeyondTheCanvasAreCountedButNotDrawn) {
  const struct {
    TRect rect;
    std::int32_t width;
    TRect after;
  } cases[] = {
      {{0, 0, 2000000000, 2000000000},
       1000000000,
       {1000000000, 1000000000, 1000000000, 1000000000}},
      {{0, 0, 2000000000, 2000000000},
       2147483647,
       {1000000000, 1000000000, 1000000000, 1000000000}},
      {{0, 0, 2000000000, 6}, 2147483647, {3, 3, 1999999997, 3}},
      {{0, 0, 7, 7}, 5, {4, 4, 3, 3}},
      {{0, 0, 7, 7}, -3, {0, 0, 7, 7}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
    TCanvas canvas(backend::PixelBuffer{pixels.data(), kSide, kSide, kSide * 4});
    TRect rect = c.rect;
    Frame3D(canvas, rect, clWhite, clSilver, c.width);
    EXPECT_EQ(rect.Left, c.after.Left) << c.width;
    EXPECT_EQ(rect.Top, c.after.Top) << c.width;
    EXPECT_EQ(rect.Right, c.after.Right) << c.width;
    EXPECT_EQ(rect.Bottom, c.after.Bottom) << c.width;
    if (c.width <= 0) continue;
    // The rings in sight are drawn: the top-left corner, and (2, 5) on a left side or, in a
    // short rectangle, on a bottom row.
    EXPECT_EQ(PixelAt(pixels, 0, 0), 0xFFFFFFu) << c.width;
    EXPECT_EQ(PixelAt(pixels, 2, 5), c.rect.Bottom < kSide ? 0xC0C0C0u : 0xFFFFFFu) << c.width;
  }
}

}  // namespace
