// Renders metafiles to PNG files as the picture shows them: at the picture's size, or
// scaled down, keeping its proportions, to a longer side of at most --largest pixels.
//   render_metafiles [--largest N] OUTPUT_DIR FILE...
// For each file one line: the file, then "ok WIDTH HEIGHT MILLISECONDS" and the PNG as
// OUTPUT_DIR/<index>.png, or "error MESSAGE".
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/system/Exception.h"

namespace {

void WritePng(const PixelImage& image, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data())),
      CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Stride());
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

void Render(const std::string& file, const std::string& output, int largest) {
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
    const PixelImage image = RasterizeMetafile(header, width, height, width, height);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (image.PixelCount() == 0) {
      std::printf("%s\terror empty picture %dx%d\n", file.c_str(), header.width, header.height);
      return;
    }
    WritePng(image, output);
    std::printf("%s\tok %d %d %.1f\n", file.c_str(), header.width, header.height, ms);
  } catch (const Exception& e) {
    std::printf("%s\terror %s\n", file.c_str(), e.Message().c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int largest = 0;
  int next = 1;
  if (next + 1 < argc && std::strcmp(argv[next], "--largest") == 0) {
    largest = std::atoi(argv[next + 1]);
    next += 2;
  }
  if (next >= argc) {
    std::fprintf(stderr, "usage: %s [--largest N] OUTPUT_DIR FILE...\n", argv[0]);
    return 2;
  }
  const std::string outputDir = argv[next++];
  for (int i = next; i < argc; ++i)
    Render(argv[i], outputDir + "/" + std::to_string(i - next) + ".png", largest);
  return 0;
}
