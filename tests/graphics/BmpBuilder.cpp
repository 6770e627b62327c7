/*
 * Builds the bytes of bitmap and icon files in memory, so that tests need no files on disk. The
 * header fields are written low byte first through two small helpers. SolidBgrRows makes pixel
 * rows that suit a 24-bit layout's bits, and SolidIconBitmap wraps such rows as the data of one
 * icon image, which BuildIcon then places behind a directory.
 */
#include "BmpBuilder.h"

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
// The low half goes first: 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> BuildBmp(const BmpLayout& layout) {
  // The pixels follow the 14-byte and 40-byte headers and four bytes per palette entry: with two
  // colours they start at 62.
  const std::uint32_t offBits = 14 + 40 + 4 * static_cast<std::uint32_t>(layout.palette.size());
  std::vector<std::uint8_t> out;
  out.reserve(offBits + layout.bits.size());
  out.push_back('B');
  out.push_back('M');
  Put32(out, offBits + static_cast<std::uint32_t>(layout.bits.size()));
  Put32(out, 0);
  Put32(out, offBits);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(layout.width));
  // The cast keeps the bits of a negative height, which marks rows stored from the top down.
  Put32(out, static_cast<std::uint32_t>(layout.height));
  Put16(out, 1);
  Put16(out, layout.bitCount);
  Put32(out, layout.compression);
  // Written as given, not worked out from the bits, so a test can make the two disagree.
  Put32(out, layout.imageSize);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, static_cast<std::uint32_t>(layout.palette.size()));
  Put32(out, 0);
  for (std::uint32_t rgb : layout.palette) Put32(out, rgb);
  out.insert(out.end(), layout.bits.begin(), layout.bits.end());
  return out;
}

std::vector<std::uint8_t> SolidBgrRows(int width, int height, std::uint32_t rgb) {
  // Rows are padded to a multiple of four bytes: a width of 3 needs 9 and takes 12.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bits(rowBytes * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bits.data() + rowBytes * y + 3 * x;
      p[0] = rgb & 0xFF;
      p[1] = (rgb >> 8) & 0xFF;
      p[2] = (rgb >> 16) & 0xFF;
    }
  }
  return bits;
}

std::vector<std::uint8_t> SolidIconBitmap(int width, int height, std::uint32_t rgb) {
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  // An icon's header counts the colour rows and the mask rows together, hence twice the height.
  Put32(out, static_cast<std::uint32_t>(2 * height));
  Put16(out, 1);
  Put16(out, 24);
  // Fills the header up to its 40 bytes: 16 are written above, and these add 24.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  const auto colors = SolidBgrRows(width, height, rgb);
  out.insert(out.end(), colors.begin(), colors.end());
  // Appends the mask as zeros, one bit per pixel in rows padded to four bytes: a width of 33 takes
  // 8 bytes a row. Zero bits leave every pixel opaque.
  out.resize(out.size() + (static_cast<std::size_t>(width) + 31) / 32 * 4 * height);
  return out;
}

std::vector<std::uint8_t> BuildIcon(const std::vector<IconImageSpec>& images) {
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(images.size()));
  // The first image follows the 6-byte header and 16 bytes per entry, so at 38 for two images.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (const IconImageSpec& image : images) {
    // A side of 256 becomes 0, which is how the format writes it.
    out.push_back(image.width & 0xFF);
    out.push_back(image.height & 0xFF);
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, image.bitCount);
    Put32(out, static_cast<std::uint32_t>(image.data.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(image.data.size());
  }
  // The data must go out in the directory's order, or the offsets above would be wrong.
  for (const IconImageSpec& image : images)
    out.insert(out.end(), image.data.begin(), image.data.end());
  return out;
}
