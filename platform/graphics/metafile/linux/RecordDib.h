#pragma once
// Bitmaps that records carry as device-independent bitmaps, decoded by the bitmap decoder.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/codecs/PixelImage.h"

struct RecordDib {
  PixelImage image;      // top-down
  bool topDown = false;  // as stored, which decides where source rows are counted from
};

// The header and colour table in info, the pixels in bits. Nothing for a bitmap the decoder
// refuses, or one of more pixels, or longer sides, than a picture draws. monochrome decodes a 1-bit
// bitmap as black and white whatever its colours.
std::optional<RecordDib> DecodeRecordDib(std::span<const std::uint8_t> info,
                                         std::span<const std::uint8_t> bits, std::uint32_t usage,
                                         bool monochrome = false);

// A packed bitmap: the header, the colour table and the pixels one after the other.
std::optional<RecordDib> DecodePackedDib(std::span<const std::uint8_t> packed, std::uint32_t usage,
                                         bool monochrome = false);
