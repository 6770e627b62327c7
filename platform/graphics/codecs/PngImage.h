#pragma once
// PNG images, as later Windows versions store them inside icon files.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/codecs/PixelImage.h"

bool HasPngSignature(std::span<const std::uint8_t> data);

// The image as premultiplied ARGB, or nothing when data is no readable PNG or claims more
// pixels than its compressed size could hold.
std::optional<PixelImage> DecodePng(std::span<const std::uint8_t> data);
