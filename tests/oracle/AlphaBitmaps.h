#pragma once
// Bitmap files whose bit fields include an alpha mask (108-byte headers), with an alpha that
// varies across the picture, from fully transparent to opaque.
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> AlphaBitmap32();  // 8 bits each of alpha, red, green, blue
std::vector<std::uint8_t> AlphaBitmap16();  // 1 bit of alpha, 5 each of red, green, blue
