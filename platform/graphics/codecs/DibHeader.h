#pragma once
// The information header of a device-independent bitmap, as bitmap files and icon images
// carry it: every Windows and OS/2 size, with the bit fields that follow the short ones.
#include <cstddef>
#include <cstdint>
#include <span>

enum class DibCompression { None, Rle8, Rle4, BitFields };

struct ChannelMasks {
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct DibHeader {
  std::uint32_t size = 0;  // of the header itself
  std::int32_t width = 0;
  std::int32_t height = 0;  // number of rows, without the sign that marks top-down
  bool topDown = false;
  int bitCount = 0;
  DibCompression compression = DibCompression::None;
  std::uint32_t colorsUsed = 0;  // as the header gives it, 0 when it has no such field
  std::uint32_t imageSize = 0;   // as the header gives it, 0 when it has no such field
  ChannelMasks masks;            // of 16- and 32-bit pixels; alpha 0 means opaque
  std::size_t masksSize = 0;     // bytes of bit fields stored after the header
  int paletteEntrySize = 4;      // 3 for the oldest OS/2 header
};

// Reads the header at the start of data. Raises "Bitmap image is not valid" for a header
// no bitmap has, "Stream read error" when data ends inside it or its bit fields.
DibHeader ReadDibHeader(std::span<const std::uint8_t> data);

// The palette entries that the header announces (0 for a depth that needs none).
std::uint64_t DeclaredPaletteEntries(const DibHeader& header);
