// Run-length coded pixels (RLE8 and RLE4). The codes fill rows from the bottom: a run repeats
// one byte, an escape ends the row, ends the picture, moves the pen (delta) or gives
// literal pixels. Pixels the codes never reach keep the colour of palette index 0, as in a
// freshly made bitmap.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/DibDecode.h"
#include "platform/graphics/codecs/PixelStores.h"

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
// once: the pixels a move of the pen passes are filled as it moves, and the rest at the end.
//
// A row is put together in a small buffer the caches hold, a window of it at a time, and
// leaves it in whole stretches: in the buffer a run is written in blocks that may end a few
// pixels past it (the next code writes over them), and a large picture's rows go past the
// caches. A code that lies inside the window, as most do, takes the short way.
template <typename Stores>
class RleWriter {
 public:
  RleWriter(PixelImage& image, const DibPalette& palette)
      : image_(image),
        palette_(palette),
        width_(image.Width()),
        height_(image.Height()),
        window_(std::min<std::int64_t>(width_, kWindow)),
        buffer_(new std::uint32_t[window_ + kOverrun]),
        unwritten_(palette[0] | kOpaque),
        fastEnd_(height_ > 0 ? window_ : 0) {
    for (int i = 0; i < 256; ++i)
      pairs_[i] = std::uint64_t{palette[i & 0x0F]} << 32 | palette[i >> 4];
  }

  // Plays codes of four or eight bits a pixel; true when every index written was in the
  // palette.
  template <bool Four>
  bool Play(std::span<const std::uint8_t> codes) {
    const std::uint8_t* p = codes.data();
    std::size_t left = codes.size();
    std::int64_t x = 0;  // the pen's place in row y_
    std::uint32_t seen = kOpaque;
    std::uint64_t pairsSeen = ~std::uint64_t{0};
    while (left > 0) {
      if (left < 2) throw EReadError();
      const std::uint8_t count = p[0], value = p[1];
      p += 2;
      left -= 2;
      if (count > 0) {
        const std::uint32_t a = palette_[Four ? value >> 4 : value];
        const std::uint32_t b = palette_[Four ? value & 0x0F : value];
        if (x + count <= fastEnd_) {
          seen &= count > 1 ? a & b : a;
          FillPairs(Buffered(x), count, a, b);
        } else {
          Run(x, count, a, b);
        }
        x += count;
      } else if (value == kEndOfLine) {
        MoveTo(x, y_ + 1, 0);
        x = 0;
      } else if (value == kEndOfBitmap) {
        break;
      } else if (value == kDelta) {
        if (left < 2) throw EReadError();
        MoveTo(x, y_ + p[1], x + p[0]);
        x += p[0];
        p += 2;
        left -= 2;
      } else {
        const std::size_t bytes = Four ? (value + 1u) / 2 : value;
        const std::size_t padded = bytes + bytes % 2;
        if (left < bytes) throw EReadError();
        if (x + value > fastEnd_) {
          Four ? Literal4(x, value, p) : Literal8(x, value, p);
        } else if constexpr (Four) {
          pairsSeen &= PutLiteral4(Buffered(x), 0, value, p);
        } else {
          seen &= PutLiteral8(Buffered(x), value, p);
        }
        x += value;
        p += padded < left ? padded : left;
        left -= padded < left ? padded : left;
      }
    }
    MoveTo(x, height_, 0);
    Stores::Done();
    seen &= seen_ & static_cast<std::uint32_t>(pairsSeen & pairsSeen >> 32);
    return (seen & kOpaque) == kOpaque;
  }

 private:
  static constexpr std::int64_t kWindow = 4096;  // pixels
  static constexpr std::int64_t kOverrun = 64;   // pixels a run may write past its end

  // n pixels of a and b in turn. The first 64 are written whatever n is: more stores, but no
  // branch to foresee, and short runs of every length are what the codes are made of.
  static void FillPairs(std::uint32_t* at, std::int64_t n, std::uint32_t a, std::uint32_t b) {
    const std::uint64_t pair = std::uint64_t{b} << 32 | a;  // in the pixels' order in memory
    // Built in a register: a block read back from memory would wait for the stores that
    // made it.
    using Four = std::uint64_t __attribute__((vector_size(16)));
    const Four four = {pair, pair};
    std::int64_t i = 0;
    do {
      for (int j = 0; j < kOverrun; j += 4) std::memcpy(at + i + j, &four, sizeof four);
      i += kOverrun;
    } while (i < n);
  }
  // n pixels whose palette indices are the bytes at indices; gives the AND of their colours,
  // whose top byte is 0 when an index fell outside the palette.
  std::uint32_t PutLiteral8(std::uint32_t* at, std::int64_t n, const std::uint8_t* indices) {
    std::uint32_t seen = kOpaque;
    std::int64_t i = 0;
    // Four at a time: the lookups of one do not wait for those of the one before.
    for (; i + 4 <= n; i += 4) {
      const std::uint32_t c0 = palette_[indices[i]], c1 = palette_[indices[i + 1]],
                          c2 = palette_[indices[i + 2]], c3 = palette_[indices[i + 3]];
      at[i] = c0;
      at[i + 1] = c1;
      at[i + 2] = c2;
      at[i + 3] = c3;
      seen &= (c0 & c1) & (c2 & c3);
    }
    for (; i < n; ++i) seen &= at[i] = palette_[indices[i]];
    return seen;
  }
  // Pixels from to from + n of those whose indices are the nibbles at indices, high nibble
  // first; gives the AND of their colours, twice over.
  std::uint64_t PutLiteral4(std::uint32_t* at, std::int64_t from, std::int64_t n,
                            const std::uint8_t* indices) {
    std::uint64_t seen = ~std::uint64_t{0};
    const std::uint8_t* s = indices + from / 2;
    std::int64_t i = 0;
    if (from % 2) {
      const std::uint32_t color = palette_[*s++ & 0x0F];
      seen &= std::uint64_t{color} << 32 | color;
      at[i++] = color;
    }
    // The two pixels of a byte in one store.
    for (; i + 1 < n; i += 2, ++s) {
      const std::uint64_t two = pairs_[*s];
      seen &= two;
      std::memcpy(at + i, &two, sizeof two);
    }
    if (i < n) {
      const std::uint32_t color = palette_[*s >> 4];
      seen &= std::uint64_t{color} << 32 | color;
      at[i] = color;
    }
    return seen;
  }

  // Where pixel x of the pen's row goes while it lies in the window.
  std::uint32_t* Buffered(std::int64_t x) { return buffer_.get() + (x - windowX_); }

  // The long ways, for codes that leave the window or the picture; x is the pen's place, and
  // what the pen has passed is written.
  void Run(std::int64_t x, std::uint32_t count, std::uint32_t a, std::uint32_t b) {
    if (y_ >= height_ || x >= width_) return;
    const std::int64_t n = std::min<std::int64_t>(count, width_ - x);
    seen_ &= n > 1 ? a & b : a;
    PutRun(x, n, a, b);
  }
  void Literal8(std::int64_t x, std::uint32_t count, const std::uint8_t* indices) {
    if (y_ >= height_ || x >= width_) return;
    Put(x, std::min<std::int64_t>(count, width_ - x),
        [&](std::uint32_t* at, std::int64_t from, std::int64_t m) {
          seen_ &= PutLiteral8(at, m, indices + from);
        });
  }
  void Literal4(std::int64_t x, std::uint32_t count, const std::uint8_t* indices) {
    if (y_ >= height_ || x >= width_) return;
    Put(x, std::min<std::int64_t>(count, width_ - x),
        [&](std::uint32_t* at, std::int64_t from, std::int64_t m) {
          const std::uint64_t seen = PutLiteral4(at, from, m, indices);
          seen_ &= static_cast<std::uint32_t>(seen & seen >> 32);
        });
  }
  // Writes n pixels of row y_ from pixel x on, a window at a time: write(at, from, m) writes
  // pixels from to from + m of the n at at, and may write up to kOverrun more.
  template <typename Write>
  void Put(std::int64_t x, std::int64_t n, Write&& write) {
    for (std::int64_t from = 0; from < n;) {
      if (x == windowX_ + window_) Flush(x);
      const std::int64_t m = std::min(n - from, windowX_ + window_ - x);
      write(Buffered(x), from, m);
      x += m;
      from += m;
    }
  }
  void PutRun(std::int64_t x, std::int64_t n, std::uint32_t a, std::uint32_t b) {
    Put(x, n, [&](std::uint32_t* at, std::int64_t from, std::int64_t m) {
      from % 2 ? FillPairs(at, m, b, a) : FillPairs(at, m, a, b);
    });
  }
  // Moves the window's pixels before x into the picture; the window then starts at x.
  void Flush(std::int64_t x) {
    if (x > windowX_) Stores::Copy(RowAt(y_) + windowX_, buffer_.get(), x - windowX_);
    windowX_ = x;
    fastEnd_ = std::min(windowX_ + window_, width_);
  }
  // The pen moves from x in its row to (toX, toY), on in the codes' order; what it passes
  // is filled.
  void MoveTo(std::int64_t x, std::int64_t toY, std::int64_t toX) {
    if (y_ >= height_) return;
    const std::int64_t from = std::min(x, width_);
    if (toY == y_) {
      PutRun(from, std::min(toX, width_) - from, unwritten_, unwritten_);
      return;
    }
    PutRun(from, width_ - from, unwritten_, unwritten_);
    Flush(width_);
    for (++y_; y_ < std::min(toY, height_); ++y_) Stores::Fill(RowAt(y_), width_, unwritten_);
    y_ = toY;
    windowX_ = 0;
    fastEnd_ = y_ < height_ ? window_ : 0;
    if (y_ < height_) PutRun(0, std::min(toX, width_), unwritten_, unwritten_);
  }
  std::uint32_t* RowAt(std::int64_t y) { return image_.Row(static_cast<int>(height_ - 1 - y)); }

  PixelImage& image_;
  const DibPalette& palette_;
  const std::int64_t width_, height_;
  const std::int64_t window_;  // pixels of a row the buffer holds
  const std::unique_ptr<std::uint32_t[]> buffer_;
  const std::uint32_t unwritten_;  // black where the palette is empty
  std::uint64_t pairs_[256];       // the two pixels of each RLE4 byte, in memory order
  std::int64_t y_ = 0;             // the pen's row, from the bottom
  std::int64_t windowX_ = 0;       // where in row y_ the buffer's first pixel goes
  std::int64_t fastEnd_;  // codes ending at or before this pixel of row y_ go to the buffer
  std::uint32_t seen_ = kOpaque;
};

// Whether every index written was in the palette.
template <typename Stores>
bool Play(const DibHeader& h, PixelImage& image, const DibPalette& palette,
          std::span<const std::uint8_t> codes) {
  RleWriter<Stores> pen(image, palette);
  return h.compression == DibCompression::Rle4 ? pen.template Play<true>(codes)
                                               : pen.template Play<false>(codes);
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
  const bool valid = image.PixelCount() * 4 >= kStreamedPictureBytes
                         ? Play<StreamingStores>(h, image, palette, codes)
                         : Play<CachedStores>(h, image, palette, codes);
  if (!valid) NotValid();
  return image;
}
