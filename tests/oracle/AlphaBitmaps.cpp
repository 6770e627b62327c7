/*
 * Builds two small bitmap files in memory, 16 by 8 pixels each. The public functions pass Build a
 * bit count, four channel masks and a pixel function; Build writes the headers and then the rows,
 * with Put laying down header fields and pixels low byte first.
 */
#include "tests/oracle/AlphaBitmaps.h"

namespace {

constexpr int kWidth = 16, kHeight = 8;

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Build(int bitCount, std::uint32_t red, std::uint32_t green,
                                std::uint32_t blue, std::uint32_t alpha,
                                std::uint32_t (*pixel)(int x, int y)) {
  constexpr std::uint32_t kHeaders = 14 + 108;
  // Rows are rounded up to a multiple of 4 bytes, as the format requires: 64 bytes at 32 bits, 32
  // at 16 bits, so neither needs padding.
  const std::uint32_t stride = (kWidth * bitCount / 8 + 3) / 4 * 4;
  std::vector<std::uint8_t> out = {'B', 'M'};
  Put(out, kHeaders + stride * kHeight, 4);
  Put(out, 0, 4);
  Put(out, kHeaders, 4);
  Put(out, 108, 4);
  Put(out, kWidth, 4);
  Put(out, kHeight, 4);
  Put(out, 1, 2);
  Put(out, bitCount, 2);
  Put(out, 3, 4);  // bit fields
  Put(out, stride * kHeight, 4);
  for (int i = 0; i < 4; ++i) Put(out, 0, 4);  // resolution, colours
  for (const std::uint32_t mask : {red, green, blue, alpha}) Put(out, mask, 4);
  Put(out, 0x73524742, 4);                      // sRGB
  for (int i = 0; i < 12; ++i) Put(out, 0, 4);  // end points, gamma
  // A positive height means the bottom row comes first, so y runs from 7 down to 0.
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) Put(out, pixel(x, y), bitCount / 8);
    for (std::uint32_t pad = kWidth * bitCount / 8; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> AlphaBitmap32() {
  return Build(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, [](int x, int y) {
    const std::uint32_t alpha = std::uint32_t(x + y * kWidth) * 2;  // 0 to 254
    return alpha << 24 | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 32) << 8 | 0xA0;
  });
}

std::vector<std::uint8_t> AlphaBitmap16() {
  return Build(16, 0x7C00, 0x03E0, 0x001F, 0x8000, [](int x, int y) {
    // A checkerboard of clear and opaque pixels; x * 2 reaches 30 and y * 4 reaches 28, within 5
    // bits.
    const std::uint32_t alpha = (x + y) % 2;
    return alpha << 15 | std::uint32_t(x * 2) << 10 | std::uint32_t(y * 4) << 5 | 0x14;
  });
}
