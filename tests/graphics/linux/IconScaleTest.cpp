// Icon images scaled to the standard size: enlarged by whole pixels, as GDI stretches them.
#include <gtest/gtest.h>

#include "platform/graphics/Icon.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

TEST(IconScale, AnEnlargedImageRepeatsEachPixel) {
  PixelImage image(2, 1, PixelFormat::Argb32);
  image.Row(0)[0] = kRed;
  image.Row(0)[1] = kBlue;
  const PixelImage scaled = ScaleImage(image, 6, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(scaled.Row(y)[x], x < 3 ? kRed : kBlue) << x << "," << y;
}

TEST(IconScale, AShrunkImageBlendsItsPixels) {
  PixelImage image(2, 1, PixelFormat::Argb32);
  image.Row(0)[0] = kRed;
  image.Row(0)[1] = kBlue;
  const std::uint32_t pixel = ScaleImage(image, 1, 1).Row(0)[0];
  EXPECT_GT(pixel >> 16 & 0xFF, 0u);
  EXPECT_GT(pixel & 0xFF, 0u);
}

}  // namespace
