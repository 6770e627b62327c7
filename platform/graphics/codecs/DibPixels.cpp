// Uncompressed pixel rows: palette indices, 24-bit colours and 16- or 32-bit bit fields.
#include <bit>
#include <cstring>
#include <vector>

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/DibDecode.h"
#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/codecs/PixelStores.h"

namespace {

// Writes one row of palette indices; returns the AND of the colours written, whose top byte
// is 0 when an index fell outside the palette.
template <typename Stores>
std::uint32_t IndexedRow(const std::uint8_t* src, std::uint32_t* dst, int width, int bits,
                         const DibPalette& palette) {
  // Palette colours have a top byte of 255 and missing entries are 0, so a single missing index
  // clears the top byte of seen for good. That lets the caller check once at the end instead of at
  // each pixel.
  std::uint32_t seen = kOpaque;
  if (bits == 8) {
    // Four at a time: the lookups of one do not wait for those of the one before.
    int x = 0;
    for (; x + 4 <= width; x += 4) {
      const std::uint32_t a = palette[src[x]], b = palette[src[x + 1]], c = palette[src[x + 2]],
                          d = palette[src[x + 3]];
      Stores::Put(dst + x, a);
      Stores::Put(dst + x + 1, b);
      Stores::Put(dst + x + 2, c);
      Stores::Put(dst + x + 3, d);
      seen &= (a & b) & (c & d);
    }
    for (; x < width; ++x) {
      const std::uint32_t color = palette[src[x]];
      seen &= color;
      Stores::Put(dst + x, color);
    }
    return seen;
  }
  // Pixels of 1, 2 or 4 bits: at 4 bits a byte holds 2 and the mask is 15.
  const int perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int x = 0; x < width; x += perByte) {
    unsigned byte = src[x / perByte];
    // The last byte may be partly used: 5 pixels of 4 bits take only one from the third byte.
    const int count = width - x < perByte ? width - x : perByte;
    for (int i = 0; i < count; ++i) {
      // The leftmost pixel is in the highest bits. At 4 bits 0xA3 gives 10, then the shift makes
      // it 0xA30 and the next gives 3; the mask drops what has moved past the byte.
      const std::uint32_t color = palette[(byte >> (8 - bits)) & mask];
      byte <<= bits;
      seen &= color;
      Stores::Put(dst + x + i, color);
    }
  }
  return seen;
}

template <typename Stores>
std::uint32_t IndexedRows(const DibHeader& h, std::span<const std::uint8_t> bits, PixelImage& image,
                          const DibPalette& palette);

// Goes one pixel at a time until Stores::AtFour accepts the destination, then by fours, then
// singly again. The last pixel is kept for the end in each loop, because it must be read byte by
// byte.
template <typename Stores>
void Bgr24Row(const std::uint8_t* src, std::uint32_t* dst, int width) {
  // Four-byte loads stay inside the row for every pixel but the last.
  const auto pixel = [src](int i) { return ReadU32(src + 3 * i) | kOpaque; };
  int x = 0;
  for (; x + 1 < width && !Stores::AtFour(dst + x); ++x) Stores::Put(dst + x, pixel(x));
  // Four pixels from two eight-byte loads, the second ending inside the sixth pixel.
  constexpr std::uint64_t kOpaquePair = std::uint64_t{kOpaque} << 32 | kOpaque;
  constexpr std::uint64_t kHighPixel = std::uint64_t{0xFFFFFF} << 32;
  // The two loads read 16 bytes from pixel x, more than the 15 of five pixels, so six must remain
  // although four are written. Pixel 0 is bytes 0 to 2 of low, pixel 1 bytes 3 to 5, pixel 2 bytes
  // 6 and 7 with the first of high, and pixel 3 the next three of high.
  for (; x + 6 <= width; x += 4) {
    const std::uint64_t low = ReadU64(src + 3 * x), high = ReadU64(src + 3 * x + 8);
    Stores::PutFour(dst + x, (low & 0xFFFFFF) | (low << 8 & kHighPixel) | kOpaquePair,
                    (low >> 48 | (high & 0xFF) << 16) | (high << 24 & kHighPixel) | kOpaquePair);
  }
  for (; x + 1 < width; ++x) Stores::Put(dst + x, pixel(x));
  // A four-byte load here would read one byte past the row's pixels, and the last row of the data
  // may end right there, without padding.
  if (x < width) {
    const std::uint8_t* p = src + 3 * x;
    dst[x] = kOpaque | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
  }
}

// Stored blue, green, red and unused bytes already form the word wanted on a machine that keeps
// the low byte first, so a copy is enough; the unused byte is then set to 255.
void Xrgb32Row(const std::uint8_t* src, std::uint32_t* dst, int width) {
  std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
  for (int x = 0; x < width; ++x) dst[x] |= kOpaque;
}

// 32-bit pixels whose fields are whole bytes, in any order: each is moved into place with
// no table. The loop has no branches, so that the compiler can widen it.
class ByteFieldRows {
 public:
  static bool Fits(const ChannelMasks& m) {
    return WholeByte(m.red) && WholeByte(m.green) && WholeByte(m.blue) &&
           (m.alpha == 0 || WholeByte(m.alpha));
  }
  // Only for masks that Fits accepts. An absent alpha gets shift 0, as countr_zero of 0 is 32, too
  // far to shift a 32-bit value.
  explicit ByteFieldRows(const ChannelMasks& m)
      : red_(std::countr_zero(m.red)),
        green_(std::countr_zero(m.green)),
        blue_(std::countr_zero(m.blue)),
        alpha_(m.alpha ? std::countr_zero(m.alpha) : 0),
        alphaField_(m.alpha != 0) {}
  void operator()(const std::uint8_t* src, std::uint32_t* dst, int width) const {
    alphaField_ ? Rows<true>(src, dst, width) : Rows<false>(src, dst, width);
  }

 private:
  static bool WholeByte(std::uint32_t mask) {
    // The test for 0 comes first to keep the shift below 32. 0xFF00 passes; 0x0FF0 starts at bit 4
    // and fails, and 0xFFFF00 leaves 0xFFFF and fails.
    return mask != 0 && std::countr_zero(mask) % 8 == 0 && mask >> std::countr_zero(mask) == 0xFF;
  }
  template <bool Alpha>
  std::uint32_t Pixel(std::uint32_t v) const {
    // With red 0xFF, green 0xFF00 and blue 0xFF0000, the pixel 0x00332211 gives 0xFF112233.
    const std::uint32_t r = (v >> red_) & 0xFF, g = (v >> green_) & 0xFF, b = (v >> blue_) & 0xFF;
    if constexpr (Alpha) return PremultipliedArgb((v >> alpha_) & 0xFF, r, g, b);
    return kOpaque | r << 16 | g << 8 | b;
  }
  template <bool Alpha>
  void Rows(const std::uint8_t* src, std::uint32_t* dst, int width) const {
    for (int x = 0; x < width; ++x) dst[x] = Pixel<Alpha>(ReadU32(src + 4 * x));
  }
  int red_, green_, blue_, alpha_;
  bool alphaField_;
};

// One bit field scaled to 8 bits, rounding to nearest: 5 bits of 31 give 255, not 248.
// Fields of up to 16 bits go through a table; wider ones, which only odd 32-bit formats
// have, are divided out. An absent field reads as its default.
class Channel {
 public:
  Channel(std::uint32_t mask, std::uint8_t absent) {
    if (mask == 0) {
      // With shift and maximum left at 0, each lookup lands on this one entry, so an absent field
      // needs no test in the pixel loop.
      table_.assign(1, absent);
      return;
    }
    // For the mask 0x7E0 the shift is 5 and the maximum 63, which makes a table of 64 entries.
    shift_ = std::countr_zero(mask);
    max_ = mask >> shift_;
    // The table left empty is what marks the field as untabled.
    if (max_ > kLargestTable) return;
    table_.resize(max_ + 1);
    for (std::uint32_t v = 0; v <= max_; ++v) table_[v] = Scale(v);
  }
  bool Tabled() const { return !table_.empty(); }
  // Only for a tabled field.
  std::uint32_t Looked(std::uint32_t pixel) const { return table_[(pixel >> shift_) & max_]; }
  std::uint32_t operator()(std::uint32_t pixel) const {
    return Tabled() ? Looked(pixel) : Scale((pixel >> shift_) & max_);
  }

 private:
  static constexpr std::uint32_t kLargestTable = 0xFFFF;
  std::uint8_t Scale(std::uint32_t v) const {
    // With a maximum of 31, 16 gives (4080 + 15) / 31 = 132. The product is taken in 64 bits since
    // a wide field times 255 would overflow 32. The maximum is not 0 here, because an absent field
    // has a table.
    return static_cast<std::uint8_t>((std::uint64_t{v} * 255 + max_ / 2) / max_);
  }
  int shift_ = 0;
  std::uint32_t max_ = 0;
  std::vector<std::uint8_t> table_;
};

// Pixels whose fields may have any width, one Channel for each field. Absent colours read as 0 and
// an absent alpha as 255.
class BitFieldRows {
 public:
  BitFieldRows(const ChannelMasks& m, int bitCount)
      : red_(m.red, 0),
        green_(m.green, 0),
        blue_(m.blue, 0),
        alpha_(m.alpha, 255),
        wide_(bitCount == 32),
        alphaField_(m.alpha != 0),
        tabled_(red_.Tabled() && green_.Tabled() && blue_.Tabled() && alpha_.Tabled()) {}
  void operator()(const std::uint8_t* src, std::uint32_t* dst, int width) const {
    // One field without a table sends the whole row through the general reading. It takes the
    // alpha path even without an alpha field, where the default of 255 leaves the colours as they
    // are.
    if (!tabled_) return Rows<4, true, false>(src, dst, width);
    if (wide_) {
      alphaField_ ? Rows<4, true, true>(src, dst, width) : Rows<4, false, true>(src, dst, width);
    } else {
      alphaField_ ? Rows<2, true, true>(src, dst, width) : Rows<2, false, true>(src, dst, width);
    }
  }

 private:
  template <int Bytes, bool Alpha, bool Tabled>
  void Rows(const std::uint8_t* src, std::uint32_t* dst, int width) const {
    auto field = [](const Channel& c, std::uint32_t pixel) {
      return Tabled ? c.Looked(pixel) : c(pixel);
    };
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = src + x * Bytes;
      const std::uint32_t pixel = Bytes == 2 ? ReadU16(p) : ReadU32(p);
      const std::uint32_t r = field(red_, pixel), g = field(green_, pixel), b = field(blue_, pixel);
      if constexpr (Alpha) {
        dst[x] = PremultipliedArgb(field(alpha_, pixel), r, g, b);
      } else {
        dst[x] = kOpaque | r << 16 | g << 8 | b;
      }
    }
  }
  Channel red_, green_, blue_, alpha_;
  bool wide_;
  bool alphaField_;
  bool tabled_;
};

// Looks at the colours only; the caller must rule out alpha itself before using Xrgb32Row, which
// overwrites the top byte.
bool IsXrgb(const ChannelMasks& m) {
  return m.red == 0xFF0000 && m.green == 0xFF00 && m.blue == 0xFF;
}

// Whether any pixel gives its alpha field a value. Where none does, the field was written
// by a program that knew nothing of alpha, and the picture is opaque.
bool AnyAlpha(const DibHeader& h, std::span<const std::uint8_t> bits) {
  // Reads whole rows without checking the size, so DecodeDibBits calls it only after its own check
  // of the length.
  const std::uint64_t rowBytes = DibRowBytes(h.width, h.bitCount);
  const int bytes = h.bitCount / 8;
  for (std::int64_t y = 0; y < h.height; ++y) {
    const std::uint8_t* row = bits.data() + rowBytes * y;
    for (std::int32_t x = 0; x < h.width; ++x) {
      const std::uint8_t* p = row + std::int64_t{x} * bytes;
      if ((bytes == 2 ? ReadU16(p) : ReadU32(p)) & h.masks.alpha) return true;
    }
  }
  return false;
}

// Calls decodeRow with the stored rows in file order. Unless the picture is top-down the first
// stored row is the bottom one: with 3 rows, 0, 1 and 2 go to 2, 1 and 0.
template <typename RowFunction>
void ForEachRow(const DibHeader& h, std::span<const std::uint8_t> bits, PixelImage& image,
                RowFunction&& decodeRow) {
  const std::uint64_t rowBytes = DibRowBytes(h.width, h.bitCount);
  for (int y = 0; y < h.height; ++y) {
    const int row = h.topDown ? y : h.height - 1 - y;
    decodeRow(bits.data() + rowBytes * y, image.Row(row));
  }
}

template <typename Stores>
std::uint32_t IndexedRows(const DibHeader& h, std::span<const std::uint8_t> bits, PixelImage& image,
                          const DibPalette& palette) {
  std::uint32_t seen = kOpaque;
  ForEachRow(h, bits, image, [&](const std::uint8_t* src, std::uint32_t* dst) {
    seen &= IndexedRow<Stores>(src, dst, h.width, h.bitCount, palette);
  });
  // Done follows the last row, once for the picture, as after the streamed 24-bit rows.
  Stores::Done();
  return seen;
}

}  // namespace

DibPalette ReadDibPalette(std::span<const std::uint8_t> entries, std::size_t count, int entrySize) {
  DibPalette palette{};
  // Entries past 256 are ignored, and those the file lacks stay 0, which IndexedRow's result
  // reveals. The caller sees to it that the bytes for the entries used are there.
  const std::size_t usable = count < palette.size() ? count : palette.size();
  for (std::size_t i = 0; i < usable; ++i) {
    const std::uint8_t* p = entries.data() + i * entrySize;
    palette[i] = kOpaque | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
  }
  return palette;
}

std::uint64_t DibRowBytes(std::int64_t width, int bitCount) {
  // Five pixels of 24 bits are 120 bits, rounded up to 4 words, 16 bytes. The 64-bit product keeps
  // a wide picture from overflowing.
  return (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
}

PixelImage DecodeDibBits(const DibHeader& header, const DibPalette& palette,
                         std::span<const std::uint8_t> bits) {
  // A copy, because the alpha mask may be cleared below.
  DibHeader h = header;
  if (h.compression == DibCompression::Rle8 || h.compression == DibCompression::Rle4)
    return DecodeDibRle(h, palette, bits);

  // The last row need not carry its padding.
  const std::uint64_t rowBytes = DibRowBytes(h.width, h.bitCount);
  // Five pixels of 24 bits end after 15 of the row's 16 bytes, so 3 rows need 15 + 2 * 16 = 47
  // bytes. With 46, (46 - 15) / 16 = 1 is below 2 and raises. Dividing avoids a product of rows
  // and bytes that could overflow, and the first comparison keeps the subtraction from wrapping.
  const std::uint64_t lastRow = (static_cast<std::uint64_t>(h.width) * h.bitCount + 7) / 8;
  if (h.height > 0 && rowBytes > 0 &&
      (bits.size() < lastRow || (bits.size() - lastRow) / rowBytes < std::uint64_t(h.height - 1)))
    throw EReadError();

  // A picture without pixels may still claim any number of empty rows.
  if (h.width == 0 || h.height == 0) return PixelImage(h.width, h.height, PixelFormat::Rgb24);
  // Must come before the format is chosen: clearing the mask makes the image Rgb24 and lets the
  // opaque row readers below take it.
  if (h.bitCount >= 16 && h.masks.alpha != 0 && !AnyAlpha(h, bits)) h.masks.alpha = 0;
  const bool alpha = h.bitCount >= 16 && h.masks.alpha != 0;
  PixelImage image(h.width, h.height, alpha ? PixelFormat::Argb32 : PixelFormat::Rgb24);
  const int width = h.width;
  if (h.bitCount <= 8) {
    const std::uint32_t seen = image.PixelCount() * 4 >= kStreamedPictureBytes
                                   ? IndexedRows<StreamingStores>(h, bits, image, palette)
                                   : IndexedRows<CachedStores>(h, bits, image, palette);
    // By now the rows are written, with 0 where an index was missing; the exception discards that
    // image.
    if ((seen & kOpaque) != kOpaque) throw EInvalidGraphic(kBitmapNotValid);
  } else if (h.bitCount == 24 && image.PixelCount() * 4 >= kStreamedPictureBytes) {
    ForEachRow(h, bits, image, [&](const std::uint8_t* src, std::uint32_t* dst) {
      Bgr24Row<StreamingStores>(src, dst, width);
    });
    StreamingStores::Done();
  } else if (h.bitCount == 24) {
    ForEachRow(h, bits, image, [&](const std::uint8_t* src, std::uint32_t* dst) {
      Bgr24Row<CachedStores>(src, dst, width);
    });
  } else if (h.bitCount == 32 && IsXrgb(h.masks) && !alpha) {
    ForEachRow(h, bits, image,
               [&](const std::uint8_t* src, std::uint32_t* dst) { Xrgb32Row(src, dst, width); });
  } else if (h.bitCount == 32 && ByteFieldRows::Fits(h.masks)) {
    // Reached by 32-bit pixels with whole-byte fields in another order, or in the usual order with
    // an alpha field in use.
    const ByteFieldRows rows(h.masks);
    ForEachRow(h, bits, image,
               [&](const std::uint8_t* src, std::uint32_t* dst) { rows(src, dst, width); });
  } else {
    // What remains is 16-bit pixels, such as 5-6-5, and 32-bit ones with a colour field that is
    // absent or not a whole byte, or such an alpha field.
    const BitFieldRows rows(h.masks, h.bitCount);
    ForEachRow(h, bits, image,
               [&](const std::uint8_t* src, std::uint32_t* dst) { rows(src, dst, width); });
  }
  return image;
}
