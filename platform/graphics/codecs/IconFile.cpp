/*
 * Turns an icon file into a picture in three steps: read the directory, choose an entry for a
 * size, decode that entry. The first step checks that each image lies inside the file; the later
 * ones slice the file by offset and size without checking again, so entries must come from it and
 * be used with the same bytes. An image is either a PNG, passed on whole, or a bitmap whose colour
 * rows are followed by a 1-bit mask.
 */
#include "platform/graphics/codecs/IconFile.h"

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/DibDecode.h"
#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/codecs/PngImage.h"

namespace {

constexpr std::size_t kHeader = 6, kEntry = 16;

std::span<const std::uint8_t> EntryBytes(std::span<const std::uint8_t> file, const IconEntry& e) {
  return file.subspan(e.offset, e.size);
}

// The directory's depth, or where it gives none the image's own.
int EntryDepth(std::span<const std::uint8_t> file, const IconEntry& e) {
  if (e.bitCount != 0) return e.bitCount;
  const auto bytes = EntryBytes(file, e);
  if (HasPngSignature(bytes)) return 32;
  // The bitmap header keeps its depth in the two bytes at 14. An image too short to have them
  // counts as depth 0, which wins no tie.
  return bytes.size() >= 16 ? ReadU16(bytes.data() + 14) : 0;
}

// Order of preference for the size: those that fit, largest first, then those that do not,
// smallest first.
std::uint64_t SizeRank(const IconEntry& e, int width, int height) {
  const std::int64_t area = std::int64_t{e.width} * e.height;
  if (e.width <= width && e.height <= height)
    return std::uint64_t(std::int64_t{width} * height - area);
  // The 2^40 puts oversized entries behind the fitting ones: for 32 by 32, a 16 by 16 entry ranks
  // 1024 - 256 = 768, a 48 by 48 one 2^40 + 2304.
  return (std::uint64_t{1} << 40) + std::uint64_t(area);
}

// The AND mask: 1 bits mark pixels where the background shows.
void ApplyMask(PixelImage& image, std::span<const std::uint8_t> mask, bool topDown) {
  const std::uint64_t rowBytes = DibRowBytes(image.Width(), 1);
  // A mask that is cut short is ignored as a whole, which leaves every pixel opaque.
  const bool present = mask.size() >= rowBytes * image.Height();
  for (int y = 0; y < image.Height(); ++y) {
    std::uint32_t* row = image.Row(topDown ? y : image.Height() - 1 - y);
    const std::uint8_t* bits = mask.data() + rowBytes * y;
    for (int x = 0; x < image.Width(); ++x) {
      const bool clear = present && (bits[x / 8] >> (7 - x % 8)) & 1;
      // A clear pixel loses its colour too, since premultiplied colours must be 0 where alpha is.
      row[x] = clear ? 0 : row[x] | kOpaque;
    }
  }
  image.SetFormat(PixelFormat::Argb32);
}

std::optional<PixelImage> DecodeIconBitmap(std::span<const std::uint8_t> bytes) {
  DibHeader h = ReadDibHeader(bytes);
  if (h.compression != DibCompression::None && h.compression != DibCompression::BitFields)
    return std::nullopt;
  h.height /= 2;  // the colour rows, then as many rows of mask

  const std::uint64_t paletteStart = h.size + h.masksSize;
  const std::uint64_t entries = DeclaredPaletteEntries(h);
  // The subtraction relies on ReadDibHeader raising an error when the data ends inside the header
  // or its bit fields; otherwise it would wrap.
  if (entries > (bytes.size() - paletteStart) / h.paletteEntrySize) return std::nullopt;
  const DibPalette palette = ReadDibPalette(bytes.subspan(paletteStart),
                                            static_cast<std::size_t>(entries), h.paletteEntrySize);
  const auto bits = bytes.subspan(paletteStart + entries * h.paletteEntrySize);
  const std::uint64_t colorBytes = DibRowBytes(h.width, h.bitCount) * h.height;
  // The last colour row needs its padding here, because the mask starts right after it.
  if (bits.size() < colorBytes) return std::nullopt;

  // 32-bit images carry alpha in their fourth byte; without any, the mask applies.
  if (h.bitCount == 32 && h.compression == DibCompression::None) h.masks.alpha = 0xFF000000;
  PixelImage image = DecodeDibBits(h, palette, bits);
  // Rgb24 also comes back for 32-bit pixels whose alpha is 0 throughout, as DecodeDibBits then
  // drops the field. An Argb32 result has its transparency already, so its mask is not read.
  if (image.Format() == PixelFormat::Rgb24) ApplyMask(image, bits.subspan(colorBytes), h.topDown);
  return image;
}

}  // namespace

std::vector<IconEntry> ReadIconDirectory(std::span<const std::uint8_t> file) {
  if (file.size() < kHeader) throw EReadError();
  const std::uint16_t type = ReadU16(file.data() + 2);
  if (type != 0 && type != 1) throw EInvalidGraphic(kIconNotValid);
  const std::size_t count = ReadU16(file.data() + 4);
  if (file.size() < kHeader + count * kEntry) throw EReadError();

  std::vector<IconEntry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = file.data() + kHeader + i * kEntry;
    IconEntry& e = entries[i];
    e.width = p[0] == 0 ? 256 : p[0];
    e.height = p[1] == 0 ? 256 : p[1];
    e.bitCount = ReadU16(p + 6);
    e.size = ReadU32(p + 8);
    e.offset = ReadU32(p + 12);
    // Subtracting avoids a 32-bit sum that could wrap; the first test keeps the subtraction from
    // going below 0.
    if (e.offset > file.size() || e.size > file.size() - e.offset) throw EReadError();
  }
  return entries;
}

std::optional<std::size_t> ChooseIconEntry(std::span<const IconEntry> entries,
                                           std::span<const std::uint8_t> file, int width,
                                           int height) {
  std::optional<std::size_t> best;
  std::uint64_t bestRank = 0;
  int bestDepth = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::uint64_t rank = SizeRank(entries[i], width, height);
    // The display takes 32 bits: deeper entries are nonsense and come last.
    const int depth = EntryDepth(file, entries[i]) <= 32 ? EntryDepth(file, entries[i]) : 0;
    // The lower rank wins, then the greater depth; a full tie keeps the earlier entry.
    if (best && (rank > bestRank || (rank == bestRank && depth <= bestDepth))) continue;
    best = i;
    bestRank = rank;
    bestDepth = depth;
  }
  return best;
}

std::optional<PixelImage> DecodeIconImage(std::span<const std::uint8_t> file,
                                          const IconEntry& entry) {
  const auto bytes = EntryBytes(file, entry);
  if (HasPngSignature(bytes)) return DecodePng(bytes);
  try {
    return DecodeIconBitmap(bytes);
  } catch (const Exception&) {
    return std::nullopt;
  }
}
