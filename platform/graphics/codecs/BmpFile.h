#pragma once
// Bitmap files: a file header ("BM", the file's size, where the pixels start) before a
// device-independent bitmap.
#include <cstdint>
#include <span>

#include "platform/graphics/codecs/PixelImage.h"

// The image is opaque, whatever alpha bit fields it has. An empty file gives an empty 0 by 0
// image. Raises "Bitmap image is not valid" for
// contents that are no bitmap and "Stream read error" for a file that ends before the data
// its headers announce.
PixelImage DecodeBmpFile(std::span<const std::uint8_t> file);
