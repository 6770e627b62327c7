#pragma once
// Small bitmap and icon files made in memory, for tests and benchmarks.
#include <cstdint>
#include <vector>

struct BmpLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative for top-down rows
  int bitCount = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint8_t> bits;      // the pixel data as stored
  std::uint32_t imageSize = 0;         // the header's field, written as given
};

// A file with a 40-byte header, the palette (colours used = its size) and the bits after it.
std::vector<std::uint8_t> BuildBmp(const BmpLayout& layout);

// Bits for rows of 24-bit pixels, all of one colour, padded to 32 bits.
std::vector<std::uint8_t> SolidBgrRows(int width, int height, std::uint32_t rgb);

struct IconImageSpec {
  int width = 0, height = 0, bitCount = 0;  // as the directory gives them
  std::vector<std::uint8_t> data;           // the image as stored
};

// An icon's bitmap image: a 40-byte header of twice the height, 24-bit rows of one colour,
// and an AND mask that leaves every pixel opaque.
std::vector<std::uint8_t> SolidIconBitmap(int width, int height, std::uint32_t rgb);

// An icon file (type 1) holding the images in order.
std::vector<std::uint8_t> BuildIcon(const std::vector<IconImageSpec>& images);
