/*
 * Parses the header of a device-independent bitmap in its several sizes into one DibHeader. The
 * first four bytes give the size, which decides where the other fields lie and which of them
 * exist. Compression is checked against the bit depth, and colour masks come from defaults, from
 * behind the header or from inside it. Malformed values raise EInvalidGraphic, and data that ends
 * too soon raises EReadError.
 */
#include "platform/graphics/codecs/DibHeader.h"

#include <bit>
#include <climits>

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/LittleEndian.h"

namespace {

constexpr std::uint32_t kCoreHeader = 12;      // OS/2 1.x
constexpr std::uint32_t kOs2ShortHeader = 16;  // OS/2 2.x without its optional fields
constexpr std::uint32_t kInfoHeader = 40;      // Windows 3
constexpr std::uint32_t kV2Header = 52;        // with the colour bit fields
constexpr std::uint32_t kV3Header = 56;        // with the alpha bit field too
constexpr std::uint32_t kOs2Header = 64;       // OS/2 2.x
constexpr std::uint32_t kV4Header = 108;
constexpr std::uint32_t kV5Header = 124;

constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

[[noreturn]] void NotValid() {
  throw EInvalidGraphic(kBitmapNotValid);
}

bool KnownHeaderSize(std::uint32_t size) {
  switch (size) {
    case kCoreHeader:
    case kOs2ShortHeader:
    case kInfoHeader:
    case kV2Header:
    case kV3Header:
    case kOs2Header:
    case kV4Header:
    case kV5Header:
      return true;
    default:
      return false;
  }
}

bool KnownBitCount(int bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

ChannelMasks DefaultMasks(int bitCount) {
  if (bitCount == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0xFF00, 0xFF, 0};
}

// Shifts the run down to bit 0 and adds one, which leaves a single bit only for an unbroken run:
// 0x07E0 becomes 0x3F, then 0x40, while 0x0500 becomes 5, then 6. The 64-bit type leaves room for
// the carry out of a full 32-bit mask.
bool Contiguous(std::uint32_t mask) {
  return mask != 0 && std::has_single_bit((std::uint64_t{mask} >> std::countr_zero(mask)) + 1);
}

// Colour fields must be single runs of bits inside the pixel that share no bit; the alpha
// field may be absent.
bool ValidMasks(const ChannelMasks& m, int bitCount) {
  // Shifted in 64 bits because a 32-bit one cannot be shifted by 32, the largest depth.
  const std::uint64_t pixelBits = (std::uint64_t{1} << bitCount) - 1;
  const std::uint32_t all = m.red | m.green | m.blue | m.alpha;
  if (!Contiguous(m.red) || !Contiguous(m.green) || !Contiguous(m.blue)) return false;
  if (m.alpha != 0 && !Contiguous(m.alpha)) return false;
  if (all & ~pixelBits) return false;
  // A bit shared by two fields is counted twice here but once in their union: red 0x7C00 and green
  // 0x07E0 count 11 bits against 10.
  const int total = std::popcount(m.red) + std::popcount(m.green) + std::popcount(m.blue) +
                    std::popcount(m.alpha);
  return total == std::popcount(all);
}

// Uses h.size and h.bitCount, so both must be filled in before the call.
DibCompression ReadCompression(std::uint32_t value, const DibHeader& h) {
  // OS/2 2.x gives 3 and 4 to Huffman and 24-bit RLE coding, which Windows never drew.
  if (h.size == kOs2Header && value != kBiRgb && value != kBiRle8 && value != kBiRle4) NotValid();
  switch (value) {
    case kBiRgb:
      return DibCompression::None;
    case kBiRle8:
      if (h.bitCount != 8) NotValid();
      return DibCompression::Rle8;
    case kBiRle4:
      if (h.bitCount != 4) NotValid();
      return DibCompression::Rle4;
    case kBiBitFields:
    case kBiAlphaBitFields:
      if (h.bitCount != 16 && h.bitCount != 32) NotValid();
      return DibCompression::BitFields;
    default:
      NotValid();
  }
}

ChannelMasks ReadMasks(const std::uint8_t* p, bool withAlpha) {
  return {ReadU32(p), ReadU32(p + 4), ReadU32(p + 8), withAlpha ? ReadU32(p + 12) : 0};
}

}  // namespace

DibHeader ReadDibHeader(std::span<const std::uint8_t> data) {
  if (data.size() < 4) throw EReadError();
  DibHeader h;
  h.size = ReadU32(data.data());
  if (!KnownHeaderSize(h.size)) NotValid();
  // From here on the fixed fields can be read without further checks, as each branch stays within
  // its own header size. Masks that follow the header need their own check below.
  if (data.size() < h.size) throw EReadError();
  const std::uint8_t* p = data.data();

  std::int64_t height = 0;
  int planes = 0;
  if (h.size == kCoreHeader) {
    // The 12-byte header has unsigned 16-bit sides, so its height is never negative and its rows
    // are never top-down.
    h.width = ReadU16(p + 4);
    height = ReadU16(p + 6);
    planes = ReadU16(p + 8);
    h.bitCount = ReadU16(p + 10);
    h.paletteEntrySize = 3;
  } else {
    h.width = ReadS32(p + 4);
    height = ReadS32(p + 8);
    planes = ReadU16(p + 12);
    h.bitCount = ReadU16(p + 14);
  }
  if (planes != 1 || h.width < 0 || !KnownBitCount(h.bitCount)) NotValid();
  h.topDown = height < 0;
  // Its magnitude, 2147483648, fits the 64-bit local but not the 32-bit height field.
  if (height == INT_MIN) NotValid();
  h.height = static_cast<std::int32_t>(height < 0 ? -height : height);

  // Headers shorter than 40 bytes have no compression field and count as uncompressed.
  std::uint32_t compression = kBiRgb;
  if (h.size >= kInfoHeader) {
    compression = ReadU32(p + 16);
    h.imageSize = ReadU32(p + 20);
    h.colorsUsed = ReadU32(p + 32);
  }
  h.compression = ReadCompression(compression, h);
  if (h.topDown && h.compression != DibCompression::None &&
      h.compression != DibCompression::BitFields)
    NotValid();  // coded rows run bottom-up only

  h.masks = DefaultMasks(h.bitCount);
  if (h.compression != DibCompression::BitFields) return h;
  const bool alphaField = compression == kBiAlphaBitFields;
  if (h.size == kInfoHeader) {
    // These masks push the palette back: DecodeBmpFile adds masksSize, so with 12 bytes of masks
    // the palette starts at 14 + 40 + 12 = 66.
    h.masksSize = alphaField ? 16 : 12;
    if (data.size() < h.size + h.masksSize) throw EReadError();
    h.masks = ReadMasks(p + h.size, alphaField);
  } else if (h.size >= kV2Header && h.size != kOs2Header) {
    // Longer headers hold the masks inside themselves, at offset 40. The 52-byte one ends after
    // blue, so alpha is read only from 56 bytes up.
    h.masks = ReadMasks(p + kInfoHeader, h.size >= kV3Header);
  } else {
    NotValid();  // the short OS/2 headers have no bit fields
  }
  if (!ValidMasks(h.masks, h.bitCount)) NotValid();
  return h;
}

// A count given in the header wins at any depth. Without one, 8 bits mean 256 entries and 24 bits
// mean none.
std::uint64_t DeclaredPaletteEntries(const DibHeader& header) {
  if (header.colorsUsed != 0) return header.colorsUsed;
  return header.bitCount <= 8 ? std::uint64_t{1} << header.bitCount : 0;
}
