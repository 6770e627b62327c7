// Run-length coded pixels (RLE8 and RLE4). The codes fill rows from the bottom: a run repeats
// one byte, an escape ends the row, ends the picture, moves the pen (delta) or gives
// literal pixels. Pixels the codes never reach keep the colour of palette index 0, as in a
// freshly made bitmap.
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/DibDecode.h"

namespace {

constexpr std::uint8_t kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2;

// The codes can leave most pixels unwritten, so their count does not bound the picture; this
// ratio does, keeping a few hundred bytes from claiming gigabytes.
constexpr std::uint64_t kPixelsPerCodeByte = 1024;
constexpr std::uint64_t kPixelsAlwaysAllowed = 1 << 16;

[[noreturn]] void NotValid() {
  throw EInvalidGraphic(kBitmapNotValid);
}

// Pixels that fall right of a row's end or above the picture's top are dropped, as GDI drops
// them: ImageMagick, for one, codes every row to an even width.
class RleWriter {
 public:
  RleWriter(PixelImage& image, const DibPalette& palette) : image_(image), palette_(palette) {}

  void Put(std::uint8_t index) {
    if (y_ < image_.Height() && x_ < image_.Width()) {
      const std::uint32_t color = palette_[index];
      seen_ &= color;
      image_.Row(image_.Height() - 1 - static_cast<int>(y_))[x_] = color;
    }
    ++x_;
  }
  void EndLine() {
    x_ = 0;
    ++y_;
  }
  void Move(int dx, int dy) {
    x_ += dx;
    y_ += dy;
  }
  bool AllIndicesKnown() const { return (seen_ & kOpaque) == kOpaque; }

 private:
  PixelImage& image_;
  const DibPalette& palette_;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
  std::uint32_t seen_ = kOpaque;
};

std::uint8_t Nibble(std::uint8_t byte, std::uint32_t i) {
  return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace

PixelImage DecodeDibRle(const DibHeader& h, const DibPalette& palette,
                        std::span<const std::uint8_t> codes) {
  if (h.imageSize != 0) {
    if (codes.size() < h.imageSize) throw EReadError();
    codes = codes.first(h.imageSize);
  }
  const std::uint64_t pixels = std::uint64_t(h.width) * std::uint64_t(h.height);
  if (pixels > kPixelsAlwaysAllowed + kPixelsPerCodeByte * codes.size()) NotValid();

  PixelImage image(h.width, h.height, PixelFormat::Rgb24);
  std::uint32_t* all = image.Data();
  const std::uint32_t unwritten = palette[0] | kOpaque;  // black where the palette is empty
  for (std::size_t i = 0; i < image.PixelCount(); ++i) all[i] = unwritten;

  const bool four = h.compression == DibCompression::Rle4;
  RleWriter pen(image, palette);
  const std::uint8_t* p = codes.data();
  std::size_t left = codes.size();
  while (left > 0) {
    if (left < 2) throw EReadError();
    const std::uint8_t count = p[0], value = p[1];
    p += 2;
    left -= 2;
    if (count > 0) {
      for (std::uint32_t i = 0; i < count; ++i) pen.Put(four ? Nibble(value, i) : value);
    } else if (value == kEndOfLine) {
      pen.EndLine();
    } else if (value == kEndOfBitmap) {
      break;
    } else if (value == kDelta) {
      if (left < 2) throw EReadError();
      pen.Move(p[0], p[1]);
      p += 2;
      left -= 2;
    } else {
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      const std::size_t padded = bytes + bytes % 2;
      if (left < bytes) throw EReadError();
      for (std::uint32_t i = 0; i < value; ++i) pen.Put(four ? Nibble(p[i / 2], i) : p[i]);
      p += padded < left ? padded : left;
      left -= padded < left ? padded : left;
    }
  }
  if (!pen.AllIndicesKnown()) NotValid();
  return image;
}
