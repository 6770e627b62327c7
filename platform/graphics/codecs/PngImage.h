#pragma once
// PNG images, as later Windows versions store them inside icon files, decoded by libpng on
// Linux and by the Windows Imaging Component on Windows.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/codecs/PixelImage.h"

bool HasPngSignature(std::span<const std::uint8_t> data);

// Whether a PNG of that size is decoded: no side above 1024 pixels, and no more pixels than
// dataSize compressed bytes could hold.
bool PngSizeAllowed(std::uint32_t width, std::uint32_t height, std::size_t dataSize);

// The image as premultiplied ARGB, or nothing when data is no readable PNG, is larger than
// 1024 pixels a side, or claims more pixels than its compressed size could hold.
std::optional<PixelImage> DecodePng(std::span<const std::uint8_t> data);
