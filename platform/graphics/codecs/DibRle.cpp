// Run-length coded pixels (RLE8 and RLE4). The codes fill rows from the bottom: a run repeats
// one byte, an escape ends the row, ends the picture, moves the pen (delta) or gives
// literal pixels. Pixels the codes never reach keep the colour of palette index 0, as in a
// freshly made bitmap.
#include <algorithm>
#include <cstring>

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
// them: ImageMagick, for one, codes every row to an even width. The pen only moves forward
// in the order of the codes (runs and escapes go right, rows go up), so each pixel is written
// once: pixels the codes skip are filled when the pen passes them, and the rest at the end.
class RleWriter {
 public:
  RleWriter(PixelImage& image, const DibPalette& palette)
      : image_(image),
        palette_(palette),
        width_(image.Width()),
        height_(image.Height()),
        unwritten_(palette[0] | kOpaque) {}

  // count pixels of the two colours in turn (one colour for 8 bits).
  void Run(std::uint32_t count, std::uint8_t first, std::uint8_t second) {
    const std::int64_t n = Writable(count);
    if (n > 0) {
      std::uint32_t* row = RowAtPen();
      const std::uint32_t a = palette_[first], b = palette_[second];
      seen_ &= n > 1 ? a & b : a;
      std::uint32_t* at = row + x_;
      if (a == b) {
        std::fill_n(at, n, a);
      } else {
        // Pairs as one word, in the bytes' order in memory.
        const std::uint64_t pair = std::uint64_t{b} << 32 | a;
        std::int64_t i = 0;
        for (; i + 1 < n; i += 2) std::memcpy(at + i, &pair, sizeof pair);
        if (i < n) at[i] = a;
      }
      Wrote(n);
    }
    x_ += count;
  }
  // count pixels whose indices IndexAt(i) gives.
  template <typename IndexAt>
  void Literal(std::uint32_t count, IndexAt indexAt) {
    const std::int64_t n = Writable(count);
    if (n > 0) {
      std::uint32_t* row = RowAtPen() + x_;
      std::uint32_t seen = seen_;
      for (std::int64_t i = 0; i < n; ++i) {
        const std::uint32_t color = palette_[indexAt(static_cast<std::uint32_t>(i))];
        seen &= color;
        row[i] = color;
      }
      seen_ = seen;
      Wrote(n);
    }
    x_ += count;
  }
  void EndLine() {
    x_ = 0;
    ++y_;
  }
  void Move(int dx, int dy) {
    x_ += dx;
    y_ += dy;
  }
  // Fills what the codes never reached; true when every index written was in the palette.
  bool Finish() {
    FillTo(height_, 0);
    return (seen_ & kOpaque) == kOpaque;
  }

 private:
  // How many of count pixels from the pen lie inside the picture; fills what the pen skipped.
  std::int64_t Writable(std::uint32_t count) {
    if (y_ >= height_ || x_ >= width_) return 0;
    if (filledY_ != y_ || filledX_ != x_) FillTo(y_, x_);
    return std::min<std::int64_t>(count, width_ - x_);
  }
  std::uint32_t* RowAtPen() { return image_.Row(static_cast<int>(height_ - 1 - y_)); }
  void Wrote(std::int64_t n) { filledX_ = x_ + n; }
  // Fills from where the last write ended up to the pixel at (x, y), in the codes' order.
  void FillTo(std::int64_t y, std::int64_t x) {
    for (; filledY_ < y; ++filledY_, filledX_ = 0) {
      std::uint32_t* row = image_.Row(static_cast<int>(height_ - 1 - filledY_));
      std::fill(row + filledX_, row + width_, unwritten_);
    }
    if (y < height_ && filledX_ < x) {
      std::fill(image_.Row(static_cast<int>(height_ - 1 - y)) + filledX_,
                image_.Row(static_cast<int>(height_ - 1 - y)) + x, unwritten_);
      filledX_ = x;
    }
  }

  PixelImage& image_;
  const DibPalette& palette_;
  const std::int64_t width_, height_;
  const std::uint32_t unwritten_;  // black where the palette is empty
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
  std::int64_t filledX_ = 0;  // everything before this point is written
  std::int64_t filledY_ = 0;
  std::uint32_t seen_ = kOpaque;
};

}  // namespace

namespace {

// The codes, for four or eight bits a pixel.
template <bool Four>
void PlayCodes(RleWriter& pen, std::span<const std::uint8_t> codes) {
  const std::uint8_t* p = codes.data();
  std::size_t left = codes.size();
  while (left > 0) {
    if (left < 2) throw EReadError();
    const std::uint8_t count = p[0], value = p[1];
    p += 2;
    left -= 2;
    if (count > 0) {
      if constexpr (Four) {
        pen.Run(count, value >> 4, value & 0x0F);
      } else {
        pen.Run(count, value, value);
      }
    } else if (value == kEndOfLine) {
      pen.EndLine();
    } else if (value == kEndOfBitmap) {
      return;
    } else if (value == kDelta) {
      if (left < 2) throw EReadError();
      pen.Move(p[0], p[1]);
      p += 2;
      left -= 2;
    } else {
      const std::size_t bytes = Four ? (value + 1u) / 2 : value;
      const std::size_t padded = bytes + bytes % 2;
      if (left < bytes) throw EReadError();
      if constexpr (Four) {
        pen.Literal(value, [p](std::uint32_t i) { return (p[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F; });
      } else {
        pen.Literal(value, [p](std::uint32_t i) { return p[i]; });
      }
      p += padded < left ? padded : left;
      left -= padded < left ? padded : left;
    }
  }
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
  RleWriter pen(image, palette);
  if (h.compression == DibCompression::Rle4) {
    PlayCodes<true>(pen, codes);
  } else {
    PlayCodes<false>(pen, codes);
  }
  if (!pen.Finish()) NotValid();
  return image;
}
