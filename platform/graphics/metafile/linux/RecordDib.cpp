/*
 * Turns a record's bitmap bytes into an image, reporting failure as an empty optional rather than
 * an exception. A packed bitmap is first split where its colour table ends, then takes the same
 * path as one whose header and pixels come apart. Both entry points catch the decoder's
 * exceptions, so a malformed bitmap does not stop the caller.
 */
#include "platform/graphics/metafile/linux/RecordDib.h"

#include "platform/graphics/codecs/DibDecode.h"
#include "platform/graphics/metafile/linux/GdiConstants.h"
#include "platform/system/Exception.h"

namespace {

// 64 million pixels: a quarter of a gigabyte decoded; and no side longer than cairo's
// images take.
constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 26;
constexpr std::int32_t kLongestSide = 32767;

// Whole entries only, and no more than room holds: 256 declared four-byte entries with 102 bytes
// left give 25 entries, 100 bytes.
std::size_t PaletteBytes(const DibHeader& h, std::size_t room, std::uint32_t usage) {
  const std::size_t entrySize = usage == gdi::DIB_PAL_COLORS ? 2 : h.paletteEntrySize;
  const std::uint64_t declared = DeclaredPaletteEntries(h);
  const std::uint64_t fits = room / entrySize;
  return std::size_t(declared < fits ? declared : fits) * entrySize;
}

}  // namespace

std::optional<RecordDib> DecodeRecordDib(std::span<const std::uint8_t> info,
                                         std::span<const std::uint8_t> bits, std::uint32_t usage,
                                         bool monochrome) {
  try {
    const DibHeader header = ReadDibHeader(info);
    // The product is taken in 64 bits so that it cannot wrap. Both limits are needed: 32767 by
    // 32767 passes the side test but is far over 2^26 pixels.
    if (std::uint64_t(header.width) * std::uint64_t(header.height) > kMostPixels ||
        header.width > kLongestSide || header.height > kLongestSide)
      return std::nullopt;
    DibPalette palette{};
    const std::size_t paletteStart = header.size + header.masksSize;
    // Sizes are unsigned, so without this test the subtraction below would wrap to a huge room.
    if (paletteStart > info.size()) return std::nullopt;
    if (monochrome && header.bitCount == 1) {
      palette[0] = kOpaque;
      palette[1] = 0xFFFFFFFF;
    } else if (usage == gdi::DIB_PAL_COLORS) {
      // Indexes into a logical palette the picture does not keep: shades of grey instead.
      for (int i = 0; i < 256; ++i) palette[i] = kOpaque | std::uint32_t(i) * 0x010101;
    } else {
      const std::size_t bytes = PaletteBytes(header, info.size() - paletteStart, usage);
      palette = ReadDibPalette(info.subspan(paletteStart), bytes / header.paletteEntrySize,
                               header.paletteEntrySize);
      // Indexes past a short colour table draw black, as GDI draws them.
      for (std::uint32_t& entry : palette)
        if (entry == 0) entry = kOpaque;
    }
    return RecordDib{DecodeDibBits(header, palette, bits), header.topDown};
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<RecordDib> DecodePackedDib(std::span<const std::uint8_t> packed, std::uint32_t usage,
                                         bool monochrome) {
  try {
    const DibHeader header = ReadDibHeader(packed);
    const std::size_t paletteStart = header.size + header.masksSize;
    if (paletteStart > packed.size()) return std::nullopt;
    // The table's bytes are skipped even where its colours go unused, as for monochrome; otherwise
    // the pixels would be read from the wrong offset.
    const std::size_t bitsStart =
        paletteStart + PaletteBytes(header, packed.size() - paletteStart, usage);
    return DecodeRecordDib(packed.first(bitsStart), packed.subspan(bitsStart), usage, monochrome);
  } catch (const Exception&) {
    return std::nullopt;
  }
}
