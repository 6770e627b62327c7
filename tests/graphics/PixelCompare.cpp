/*
 * Test helpers that load files and PNG renderings and say where two pictures part. A decoded
 * picture can pass through Transformed, which takes each pixel out of its premultiplied form,
 * recolours it and premultiplies it again, and can then go to DifferenceFrom. Both read pixels
 * through Argb, so Rgb24 and Argb32 pictures can be compared with each other.
 */
#include "PixelCompare.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/graphics/codecs/PngImage.h"

std::filesystem::path CorpusDir() {
  const std::filesystem::path dir = DISCMENU_CORPUS_DIR;
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PixelImage ReadPng(const std::filesystem::path& path) {
  auto image = DecodePng(ReadBytes(path));
  if (!image) throw std::runtime_error("unreadable reference " + path.string());
  return std::move(*image);
}

namespace {

// Rounds to the nearest value by adding half the alpha: with alpha 128, a channel of 64 gives (64
// * 255 + 64) / 128 = 128. No channel may exceed the alpha, or its result passes 255 and spills
// into the neighbouring bits.
std::uint32_t Straight(std::uint32_t premultiplied) {
  const std::uint32_t a = premultiplied >> 24;
  if (a == 0) return 0;
  auto channel = [&](int shift) { return (((premultiplied >> shift) & 0xFF) * 255 + a / 2) / a; };
  return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// The top byte of an Rgb24 pixel is not taken as alpha, so kOpaque is set before anything divides
// by it or compares it.
std::uint32_t Argb(const PixelImage& image, std::uint32_t pixel) {
  return image.Format() == PixelFormat::Rgb24 ? (pixel | kOpaque) : pixel;
}

}  // namespace

PixelImage Transformed(const PixelImage& image, const ColorTransform& transform) {
  PixelImage out(image.Width(), image.Height(), PixelFormat::Argb32);
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const std::uint32_t v = transform(Straight(Argb(image, image.Data()[i])));
    out.Data()[i] = PremultipliedArgb(v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  return out;
}

std::string DifferenceFrom(const PixelImage& ours, const PixelImage& reference, int tolerance) {
  std::ostringstream out;
  if (ours.Width() != reference.Width() || ours.Height() != reference.Height()) {
    out << "size " << ours.Width() << "x" << ours.Height() << ", reference " << reference.Width()
        << "x" << reference.Height();
    return out.str();
  }
  std::size_t differing = 0;
  for (int y = 0; y < ours.Height(); ++y) {
    for (int x = 0; x < ours.Width(); ++x) {
      const std::uint32_t a = Argb(ours, ours.Row(y)[x]);
      const std::uint32_t b = Argb(reference, reference.Row(y)[x]);
      bool same = true;
      // The bytes become ints first, as an unsigned difference would wrap when ours is the
      // smaller.
      for (int shift = 0; shift < 32; shift += 8)
        same = same && std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) <= tolerance;
      if (same) continue;
      if (differing++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "at %d,%d ours %08X reference %08X", x, y, a, b);
        out << text;
      }
    }
  }
  if (differing > 0) out << " (" << differing << " pixels differ)";
  return out.str();
}
