// Renders metafiles to PNG files as the picture shows them: at the picture's size, or
// scaled down, keeping its proportions, to a longer side of at most --largest pixels.
//   render_metafiles [--largest N] [--drawn-bounds] OUTPUT_DIR FILE...
// For each file one line: the file, then "ok WIDTH HEIGHT MILLISECONDS" and the PNG as
// OUTPUT_DIR/<index>.png, or "error MESSAGE".
// --drawn-bounds frames the picture at what its records draw instead of at its header, as
// Windows frames a Windows metafile converted without a suggested size: the records are drawn
// finer than the picture, on a raster twice its size, and the raster is cut to the pixels
// drawn. Whatever lies above or left of the picture's own corner, or more than a picture's
// width or height beyond it, is not seen.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/linux/CairoHandles.h"
#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/system/Exception.h"

namespace {

void WritePng(const PixelImage& image, const std::string& path) {
  const CairoSurface surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data())),
      CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Stride()));
  cairo_surface_write_to_png(surface.get(), path.c_str());
}

// The smallest part of the image that holds every pixel drawn (all of it when none is).
PixelImage CutToDrawn(PixelImage image) {
  int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint32_t* row = image.Data() + std::size_t(y) * image.Stride() / 4;
    for (int x = 0; x < image.Width(); ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return image;
  PixelImage cut(right - left + 1, bottom - top + 1, PixelFormat::Argb32);
  for (int y = top; y <= bottom; ++y)
    std::memcpy(cut.Data() + std::size_t(y - top) * cut.Stride() / 4,
                image.Data() + std::size_t(y) * image.Stride() / 4 + left, cut.Width() * 4u);
  return cut;
}

PixelImage Draw(const MetafileHeader& header, int width, int height, bool drawnBounds) {
  if (!drawnBounds) return RasterizeMetafile(header, width, height, width, height);
  // Drawn larger, so that the cut falls within an eighth of a picture pixel of the shapes.
  constexpr int kFiner = 8, kLargestRaster = 4096;
  const int finerWidth = std::min(kLargestRaster / 2, kFiner * width);
  const int finerHeight = std::min(kLargestRaster / 2, kFiner * height);
  return CutToDrawn(
      RasterizeMetafile(header, finerWidth, finerHeight, 2 * finerWidth, 2 * finerHeight));
}

void Render(const std::string& file, const std::string& output, int largest, bool drawnBounds) {
  try {
    const std::vector<std::uint8_t> bytes = ReadPictureFile(file);
    const MetafileHeader header = ReadMetafileHeader(bytes);
    int width = header.width, height = header.height;
    const int longer = std::max(width, height);
    if (largest > 0 && longer > largest) {
      width = std::max(1, int(std::lround(double(width) * largest / longer)));
      height = std::max(1, int(std::lround(double(height) * largest / longer)));
    }
    const auto start = std::chrono::steady_clock::now();
    const PixelImage image = Draw(header, width, height, drawnBounds);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (image.PixelCount() == 0) {
      std::printf("%s\terror empty picture %dx%d\n", file.c_str(), header.width, header.height);
      return;
    }
    WritePng(image, output);
    std::printf("%s\tok %d %d %.1f\n", file.c_str(), image.Width(), image.Height(), ms);
  } catch (const Exception& e) {
    std::printf("%s\terror %s\n", file.c_str(), e.Message().c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int largest = 0;
  bool drawnBounds = false;
  int next = 1;
  if (next + 1 < argc && std::strcmp(argv[next], "--largest") == 0) {
    largest = std::atoi(argv[next + 1]);
    next += 2;
  }
  if (next < argc && std::strcmp(argv[next], "--drawn-bounds") == 0) {
    drawnBounds = true;
    ++next;
  }
  if (next >= argc) {
    std::fprintf(stderr, "usage: %s [--largest N] [--drawn-bounds] OUTPUT_DIR FILE...\n", argv[0]);
    return 2;
  }
  const std::string outputDir = argv[next++];
  for (int i = next; i < argc; ++i)
    Render(argv[i], outputDir + "/" + std::to_string(i - next) + ".png", largest, drawnBounds);
  return 0;
}
