// The bitmap decoder's edge rules on small made-up files: what each gives, and that claims
// larger than the file fail before anything is allocated for them.
#include <gtest/gtest.h>

#include "BmpBuilder.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/BmpFile.h"

namespace {

// Written 0x00RRGGBB like the palette entries in BmpLayout, so one constant serves both as a
// palette colour and as the expected value of a decoded pixel's low 24 bits.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Folds success and failure into one string, so that a single table can expect either a size such
// as "3x2" or a loader message. Only Exception is caught; anything else thrown escapes and fails
// the test.
std::string OutcomeOf(const std::vector<std::uint8_t>& file) {
  try {
    const PixelImage image = DecodeBmpFile(file);
    return std::to_string(image.Width()) + "x" + std::to_string(image.Height());
  } catch (const Exception& e) {
    return e.Message();
  }
}

// Rows as seen on screen, top first, as 'R', 'G', 'B' or '?' per pixel.
std::string Letters(const PixelImage& image) {
  std::string out;
  for (int y = 0; y < image.Height(); ++y) {
    if (y > 0) out += '/';
    for (int x = 0; x < image.Width(); ++x) {
      // The top byte is masked off, so these letters say nothing about a pixel's alpha.
      switch (image.Row(y)[x] & 0xFFFFFF) {
        case kRed:
          out += 'R';
          break;
        case kGreen:
          out += 'G';
          break;
        case kBlue:
          out += 'B';
          break;
        default:
          out += '?';
      }
    }
  }
  return out;
}

// Index 0 is red, 1 green and 2 blue, so 3 is the first index beyond the palette. The header's
// imageSize stays 0; cases that need another value build their own layout.
BmpLayout Rle8(int width, int height, std::vector<std::uint8_t> codes) {
  return {width, height, 8, 1, {kRed, kGreen, kBlue}, std::move(codes)};
}

// No bytes at all is a valid 0 by 0 picture, whereas the table below expects a read error for a
// file of 13 bytes.
TEST(BmpDecoder, EmptyFileIsAnEmptyBitmap) {
  const PixelImage image = DecodeBmpFile({});
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
}

struct Outcome {
  const char* what;
  std::vector<std::uint8_t> file;
  std::string expected;
};

// GoogleTest finds this by the argument's type and names a failing case by its text instead of
// dumping the file's bytes.
void PrintTo(const Outcome& o, std::ostream* out) {
  *out << o.what;
}

class BmpOutcome : public testing::TestWithParam<Outcome> {};

TEST_P(BmpOutcome, Is) {
  EXPECT_EQ(OutcomeOf(GetParam().file), GetParam().expected);
}

// The file cut to size, its size field following when it still has one.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> file, std::size_t size) {
  file.resize(size);
  // The size field is the four little-endian bytes at offsets 2 to 5, so a file under 6 bytes no
  // longer holds it whole. A cut to 13 writes 13, 0, 0, 0.
  for (int i = 0; i < 4 && size >= 6; ++i) file[2 + i] = (size >> (8 * i)) & 0xFF;
  return file;
}

std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> file, std::size_t at,
                                   std::uint8_t value) {
  file[at] = value;
  return file;
}

// A row is 9 bytes padded to 12, so the file is 14 + 40 + 24 = 78 bytes. Taking 3 off the end
// removes just the last row's padding; taking 4 also removes a byte of its last pixel.
const auto kSmall = BuildBmp({3, 2, 24, 0, {}, SolidBgrRows(3, 2, kRed)});

// The fillers of the two 60000 by 60000 cases bring each file to 200 bytes: 54 of headers and 146
// of pixels, or 54, a 12-byte palette and 134 of codes. In the RLE8 cases a pair is a count and an
// index, and a count of 0 starts a special code: 0 0 ends the line, 0 1 the bitmap, 0 2 moves by a
// delta. So {3, 0, 0, 1} at width 2 runs one pixel too far, and {0, 0, 1, 0, 0, 1} at height 1
// draws in a row that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpOutcome,
    testing::Values(
        Outcome{"plain 24-bit", kSmall, "3x2"},
        Outcome{"shorter than the file header", Cut(kSmall, 13), kStreamReadError},
        Outcome{"not BM", WithByte(kSmall, 1, 'A'), kBitmapNotValid},
        Outcome{"header cut", Cut(kSmall, 30), kStreamReadError},
        Outcome{"last row without its padding", Cut(kSmall, kSmall.size() - 3), "3x2"},
        Outcome{"last row cut", Cut(kSmall, kSmall.size() - 4), kStreamReadError},
        Outcome{"60000 by 60000 24-bit in 200 bytes",
                BuildBmp({60000, 60000, 24, 0, {}, std::vector<std::uint8_t>(146)}),
                kStreamReadError},
        Outcome{"60000 by 60000 RLE8 in 200 bytes",
                BuildBmp(Rle8(60000, 60000, std::vector<std::uint8_t>(134))), kBitmapNotValid},
        Outcome{"width and height 0", BuildBmp({0, 0, 24, 0, {}, {}}), "0x0"},
        Outcome{"RLE8 pair cut by the end", BuildBmp(Rle8(2, 1, {2, 0, 0})), kStreamReadError},
        Outcome{"RLE8 literal cut by the end", BuildBmp(Rle8(4, 1, {0, 4, 1, 1})),
                kStreamReadError},
        Outcome{"RLE8 image size beyond the file",
                BuildBmp({2, 1, 8, 1, {kRed}, {2, 0, 0, 1}, 100}), kStreamReadError},
        Outcome{"RLE8 run past the row is cut", BuildBmp(Rle8(2, 1, {3, 0, 0, 1})), "2x1"},
        Outcome{"RLE8 run above the top row is dropped", BuildBmp(Rle8(2, 1, {0, 0, 1, 0, 0, 1})),
                "2x1"},
        Outcome{"RLE8 delta out of the picture draws nothing more",
                BuildBmp(Rle8(2, 2, {0, 2, 3, 0, 1, 0, 0, 1})), "2x2"},
        Outcome{"RLE8 index beyond the palette", BuildBmp(Rle8(2, 1, {2, 3, 0, 1})),
                kBitmapNotValid},
        Outcome{"RLE4 with 8 bits per pixel", BuildBmp({2, 1, 8, 2, {kRed}, {2, 0, 0, 1}}),
                kBitmapNotValid},
        Outcome{"top-down RLE8", BuildBmp(Rle8(2, -1, {2, 0, 0, 1})), kBitmapNotValid},
        Outcome{"8-bit index beyond the palette", BuildBmp({1, 1, 8, 0, {kRed}, {1, 0, 0, 0}}),
                kBitmapNotValid}));

TEST(BmpDecoder, RleCodesFillRowsFromTheBottom) {
  // Row 0 (the bottom): red run of 2, then end of line. Row 1: delta by (1, 1) to row 2,
  // a literal green-blue-green, end of bitmap. Skipped pixels keep index 0 (red).
  const PixelImage image =
      DecodeBmpFile(BuildBmp(Rle8(4, 3, {2, 0, 0, 0, 0, 2, 1, 1, 0, 3, 1, 2, 1, 0, 0, 1})));
  // The literal starts at column 1 of the top row and fills columns 1 to 3, leaving column 0 red.
  // The 0 after its three indexes pads it to an even number of bytes.
  EXPECT_EQ(Letters(image), "RGBG/RRRR/RRRR");
}

// Data that stops between two codes is accepted, unlike a pair or literal cut in the middle. The
// one run turns the bottom row green and the top row keeps index 0.
TEST(BmpDecoder, RleDataEndingWithoutEndOfBitmapKeepsWhatItGave) {
  const PixelImage image = DecodeBmpFile(BuildBmp(Rle8(2, 2, {2, 1})));
  EXPECT_EQ(Letters(image), "RR/GG");
}

TEST(BmpDecoder, Rle4TakesHighNibbleFirst) {
  // The run of 3 with 0x12 alternates its nibbles 1, 2, 1, giving GBG. The literal of 3 takes
  // nibbles 2, 0, 1 from 0x20 0x10, giving BRG; the last nibble is unused, and two bytes need no
  // padding.
  BmpLayout layout{6, 1, 4, 2, {kRed, kGreen, kBlue}, {3, 0x12, 0, 3, 0x20, 0x10, 0, 1}};
  EXPECT_EQ(Letters(DecodeBmpFile(BuildBmp(layout))), "GBGBRG");
}

// RLE codes written pixel by pixel, the plain way: rows from the bottom, pixels past a row's
// end or above the top dropped, pixels never reached of index 0.
std::vector<std::uint32_t> PlainRle(int width, int height, bool four,
                                    const std::vector<std::uint8_t>& codes,
                                    const std::vector<std::uint32_t>& palette) {
  std::vector<std::uint32_t> rows(std::size_t(width) * height, palette[0]);
  std::int64_t x = 0, y = 0;
  auto put = [&](std::uint32_t index) {
    // The codes count y up from the bottom while the result is stored top row first. x advances
    // even for a dropped pixel, so a later delta starts from where the run really ended.
    if (x < width && y < height) rows[std::size_t(height - 1 - y) * width + x] = palette[index];
    ++x;
  };
  // Only the pair itself is checked against the end; deltas and literals read on without a check,
  // so the codes must be complete, as RandomRle makes them.
  for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
    const std::uint8_t count = codes[i], value = codes[i + 1];
    if (count > 0) {
      for (int k = 0; k < count; ++k) put(four ? (k % 2 ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      x += codes[i + 2];
      y += codes[i + 3];
      i += 2;
    } else {
      for (int k = 0; k < value; ++k) {
        const std::uint8_t byte = codes[i + 2 + (four ? k / 2 : k)];
        put(four ? (k % 2 ? byte & 15 : byte >> 4) : byte);
      }
      // Literals are padded to an even byte count. An RLE4 literal of 5 pixels takes 3 bytes and 1
      // of padding, so i moves by 4 here and by 2 more in the loop header.
      const int bytes = four ? (value + 1) / 2 : value;
      i += bytes + bytes % 2;
    }
  }
  return rows;
}

// Codes of every kind at random, rows wider than the decoder takes in at once, runs over the
// row's end and deltas among them.
std::vector<std::uint8_t> RandomRle(int width, int height, bool four, std::uint32_t seed) {
  std::vector<std::uint8_t> codes;
  auto next = [&seed](std::uint32_t below) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same codes on each run. The low
    // 8 bits are dropped because they repeat soonest in such a generator.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  std::int64_t x = 0;
  // Runs one row past the picture's height, so that some codes also land above the top row.
  for (int y = 0; y < height + 1;) {
    const std::uint32_t kind = next(20);
    // The second condition forces an end of line once x is more than 300 past the width, which
    // lets rows overrun but keeps the data bounded.
    if (kind == 0 || x > width + 300) {
      codes.insert(codes.end(), {0, 0});
      x = 0;
      ++y;
    } else if (kind == 1) {
      const std::uint8_t dx = next(40), dy = next(3) == 0;
      codes.insert(codes.end(), {0, 2, dx, dy});
      x += dx;
      y += dy;
    } else if (kind < 11) {
      codes.push_back(static_cast<std::uint8_t>(1 + next(255)));
      codes.push_back(static_cast<std::uint8_t>(next(256)));
      x += codes[codes.size() - 2];
    } else {
      // A literal has at least 3 pixels, since 0, 1 and 2 after a zero count are the other special
      // codes.
      const std::uint8_t count = 3 + next(253);
      const int bytes = four ? (count + 1) / 2 : count;
      codes.insert(codes.end(), {0, count});
      // The padding byte is random too, so a decoder that fails to skip it goes astray instead of
      // reading a harmless zero.
      for (int k = 0; k < bytes + bytes % 2; ++k) codes.push_back(next(256));
      x += count;
    }
  }
  if (next(2)) codes.insert(codes.end(), {0, 1});
  return codes;
}

TEST(BmpDecoder, RleCodesOfEveryKindGiveWhatPlainDecodingGives) {
  std::vector<std::uint32_t> palette(256);
  // The low byte is 5 * i modulo 256, which differs for every index, so a wrong index always shows
  // as a wrong colour. The mask matters for 254 and 255, whose products exceed 24 bits.
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010305 & 0xFFFFFF;
  std::vector<std::uint32_t> palette16(palette.begin(), palette.begin() + 16);
  struct Size {
    int width, height;
  };
  // The last is large enough to be written past the caches.
  for (const Size size : {Size{1, 5}, Size{7, 9}, Size{4099, 4}, Size{9001, 3}, Size{4503, 470}}) {
    for (const bool four : {false, true}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (four ? " RLE4" : " RLE8"));
      const auto codes = RandomRle(size.width, size.height, four, size.width + four);
      const auto& colours = four ? palette16 : palette;
      const PixelImage image = DecodeBmpFile(
          BuildBmp({size.width, size.height, four ? 4 : 8, four ? 2u : 1u, colours, codes}));
      const auto expected = PlainRle(size.width, size.height, four, codes, colours);
      // Differences are counted and checked once, so a broken decoder reports one number per
      // picture instead of up to two million failures.
      std::size_t differing = 0;
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
          differing += (image.Row(y)[x] & 0xFFFFFF) != expected[std::size_t(y) * size.width + x];
      EXPECT_EQ(differing, 0u);
    }
  }
}

TEST(BmpDecoder, ColoursOf24BitRowsOfEveryWidthStayWhatTheFileSays) {
  // Widths around the four-pixel steps and the row's padding; the last picture is large
  // enough to be written past the caches.
  std::uint32_t state = 7;
  for (const int width : {1, 2, 5, 6, 7, 9, 4099, 2897}) {
    const int height = width == 2897 ? 733 : 3;
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Rounds up to whole 32-bit units: width 5 has 15 bytes and is stored in 16, width 7 has 21
    // and is stored in 24.
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bits(rowBytes * height);
    // Padding gets random bytes as well, so reading it as pixels would show.
    for (std::uint8_t& byte : bits) byte = (state = state * 1103515245 + 12345) >> 16;
    const PixelImage image = DecodeBmpFile(BuildBmp({width, height, 24, 0, {}, bits}));
    std::size_t differing = 0;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = bits.data() + rowBytes * (height - 1 - y);
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + 3 * x;
        // Stored bytes run blue, green, red. The whole 32 bits are compared here, so the decoder
        // must also set the top byte to 0xFF.
        const std::uint32_t expected = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
        differing += image.Row(y)[x] != expected;
      }
    }
    EXPECT_EQ(differing, 0u);
  }
}

TEST(BmpDecoder, TopDownRowsStayInOrder) {
  auto bits = SolidBgrRows(1, 2, kRed);
  // A row of one pixel is 3 bytes and 1 of padding, so the second row starts at byte 4 with its
  // blue and has its red at byte 6.
  bits[4] = 0xFF;  // second stored row blue
  bits[6] = 0;
  EXPECT_EQ(Letters(DecodeBmpFile(BuildBmp({1, -2, 24, 0, {}, bits}))), "R/B");
  // The same bytes with a positive height: the first stored row is now the bottom one, so the
  // order on screen flips.
  EXPECT_EQ(Letters(DecodeBmpFile(BuildBmp({1, 2, 24, 0, {}, bits}))), "B/R");
}

}  // namespace
