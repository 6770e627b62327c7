#pragma once
// Turns the pixel data of a device-independent bitmap into a PixelImage.
#include <array>
#include <cstdint>
#include <span>

#include "platform/graphics/codecs/DibHeader.h"
#include "platform/graphics/codecs/PixelImage.h"

// Opaque colours by index; 0 marks an index the file's palette does not hold.
using DibPalette = std::array<std::uint32_t, 256>;

// Reads count entries of entrySize bytes (blue, green, red, and for 4 an unused byte).
DibPalette ReadDibPalette(std::span<const std::uint8_t> entries, std::size_t count, int entrySize);

// Bytes of one stored row of uncompressed pixels, padded to 32 bits.
std::uint64_t DibRowBytes(std::int64_t width, int bitCount);

// Decodes the pixels of header from bits, which may run on past them. Raises "Bitmap image is
// not valid" for pixels the format forbids (a palette index the palette lacks, RLE codes
// outside the picture) and "Stream read error" when bits ends before the pixels do.
PixelImage DecodeDibBits(const DibHeader& header, const DibPalette& palette,
                         std::span<const std::uint8_t> bits);

// RLE4 and RLE8, from DibRle.cpp. Pixels the codes skip take the colour of index 0.
PixelImage DecodeDibRle(const DibHeader& header, const DibPalette& palette,
                        std::span<const std::uint8_t> codes);
