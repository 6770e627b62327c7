#include <algorithm>
#include <cmath>

#include "platform/graphics/Icon.h"

namespace {

// The source pixels that one output pixel takes the mean of along a side: the pixels under it
// when shrinking, the one under its centre when growing (every pixel repeated, as GDI's
// stretching repeats it in any stretch mode).
struct Taps {
  int first = 0;
  int count = 0;
};

Taps TapsFor(int out, int outSize, int inSize) {
  Taps taps;
  if (inSize > outSize) {
    taps.first = static_cast<int>(std::int64_t{out} * inSize / outSize);
    const int end = static_cast<int>(std::int64_t{out + 1} * inSize / outSize);
    taps.count = std::max(end - taps.first, 1);
    return taps;
  }
  taps.first = static_cast<int>((std::int64_t{2} * out + 1) * inSize / (std::int64_t{2} * outSize));
  taps.count = 1;
  return taps;
}

std::uint32_t Sample(const PixelImage& image, const Taps& tx, const Taps& ty) {
  double sums[4] = {0, 0, 0, 0};
  for (int j = 0; j < ty.count; ++j) {
    const int y = std::clamp(ty.first + j, 0, image.Height() - 1);
    for (int i = 0; i < tx.count; ++i) {
      const int x = std::clamp(tx.first + i, 0, image.Width() - 1);
      const double w = 1.0 / (tx.count * ty.count);
      const std::uint32_t p = image.Row(y)[x];
      for (int c = 0; c < 4; ++c) sums[c] += w * ((p >> (8 * c)) & 0xFF);
    }
  }
  std::uint32_t result = 0;
  for (int c = 0; c < 4; ++c)
    result |= static_cast<std::uint32_t>(std::clamp(std::lround(sums[c]), 0L, 255L)) << (8 * c);
  return result;
}

}  // namespace

// On premultiplied pixels, so that transparent pixels lend no colour to their neighbours.
PixelImage ScaleImage(const PixelImage& image, int width, int height) {
  PixelImage scaled(width, height, PixelFormat::Argb32);
  for (int y = 0; y < height; ++y) {
    const Taps ty = TapsFor(y, height, image.Height());
    for (int x = 0; x < width; ++x)
      scaled.Row(y)[x] = Sample(image, TapsFor(x, width, image.Width()), ty);
  }
  return scaled;
}
