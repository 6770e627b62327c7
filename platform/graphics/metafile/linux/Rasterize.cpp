#include "platform/graphics/metafile/Rasterize.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/linux/CairoHandles.h"
#include "platform/graphics/metafile/linux/EmfPlayer.h"
#include "platform/graphics/metafile/linux/FontCache.h"
#include "platform/graphics/metafile/linux/GdiDevice.h"
#include "platform/graphics/metafile/linux/WmfPlayer.h"

namespace {

// The work a picture may take, in pixels painted: several times what the corpus's most
// demanding files need, so that any file of under 100 KB is drawn in well under 200 ms and
// a larger one takes longer only in step with its size.
double WorkBudget(std::size_t fileBytes) {
  constexpr double kSmallFile = 100 * 1024, kBase = 1 << 27, kPerByte = 4096, kMost = 1u << 31;
  return std::min(kMost, kBase + std::max(0.0, double(fileBytes) - kSmallFile) * kPerByte);
}

// Where the far edge of a picture of this many pixels lies.
double LastPixel(int pixels) {
  return pixels > 1 ? pixels - 1 : pixels;
}

PlaybackSetup SetupFor(const MetafileHeader& header, int width, int height, int rasterWidth,
                       int rasterHeight) {
  PlaybackSetup setup;
  setup.width = rasterWidth;
  setup.height = rasterHeight;
  setup.objectSlots = header.objectCount;
  setup.workBudget = WorkBudget(header.records.size());
  if (header.kind == MetafileKind::Windows) {
    setup.windowFillsPicture = true;
    setup.box[0] = header.boxLeft;
    setup.box[1] = header.boxTop;
    setup.box[2] = header.boxRight;
    setup.box[3] = header.boxBottom;
    // The window maps to the whole picture, of which the raster is the top-left part, its far
    // edges on the picture's last column and row as an enhanced metafile's frame.
    setup.pictureWidth = LastPixel(width);
    setup.pictureHeight = LastPixel(height);
    return setup;
  }
  const std::uint8_t* p = header.records.data();
  setup.devicePixelsX = ReadS32(p + 72);
  setup.devicePixelsY = ReadS32(p + 76);
  setup.deviceMillimetresX = ReadS32(p + 80);
  setup.deviceMillimetresY = ReadS32(p + 84);
  // The frame, in the reference device's pixels, fills the picture. Its right and bottom
  // edges are part of it, and fall on the picture's last column and row.
  const double frameWidth = header.frameRight - header.frameLeft;
  const double frameHeight = header.frameBottom - header.frameTop;
  const double sx = LastPixel(width) / frameWidth, sy = LastPixel(height) / frameHeight;
  cairo_matrix_init(&setup.toPicture, sx, 0, 0, sy, -header.frameLeft * sx, -header.frameTop * sy);
  return setup;
}

}  // namespace

PixelImage RasterizeMetafile(const MetafileHeader& header, int width, int height, int rasterWidth,
                             int rasterHeight, std::chrono::milliseconds playingTime,
                             const std::atomic<bool>* abandoned) {
  if (width <= 0 || height <= 0 || rasterWidth <= 0 || rasterHeight <= 0) return {};
  PixelImage image(rasterWidth, rasterHeight, PixelFormat::Argb32);
  std::memset(image.Data(), 0, image.PixelCount() * 4);
  const CairoSurface surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.Data()), CAIRO_FORMAT_ARGB32, rasterWidth,
      rasterHeight, image.Stride()));
  {
    const CairoContext cr(cairo_create(surface.get()));
    const PlaybackSetup setup = SetupFor(header, width, height, rasterWidth, rasterHeight);
    GdiDevice device(cr.get(), setup, SharedFontCache());
    const auto until = PlayingTime::Clock::now() + playingTime;
    if (header.kind == MetafileKind::Enhanced)
      PlayEnhancedRecords(header.records, header.firstRecord, device, until, abandoned);
    else
      PlayWindowsRecords(header.records, header.firstRecord, device, until, abandoned);
  }
  cairo_surface_flush(surface.get());
  return image;
}
