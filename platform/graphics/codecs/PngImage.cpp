#include "platform/graphics/codecs/PngImage.h"

#include <cstring>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Deflate expands a byte into at most 1032, and a pixel takes at least one bit of that.
constexpr std::uint64_t kMostPixelsPerByte = 1032 * 8;
// Icons are drawn at 32 by 32, and Windows makes none above 256 a side; larger PNG entries
// are still taken up to this size, which keeps a small file from asking for gigabytes.
constexpr std::uint32_t kLargestSide = 1024;

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> data) {
  return data.size() >= sizeof kSignature && std::memcmp(data.data(), kSignature, 8) == 0;
}

bool PngSizeAllowed(std::uint32_t width, std::uint32_t height, std::size_t dataSize) {
  return width <= kLargestSide && height <= kLargestSide &&
         std::uint64_t{width} * height <= kMostPixelsPerByte * dataSize;
}
