/*
 * Keeps a metafile's bytes and header in a block shared by copies, and plays the records into
 * pixels on demand. DrawnPixels makes the picture's own size once; PixelsAtSize keeps one further
 * raster for the last other size asked. Both go through Played, which cuts each side at
 * kLargestMetafileRaster.
 */
#include "platform/graphics/Metafile.h"

#include <algorithm>

#include "platform/graphics/metafile/Rasterize.h"

int TMetafile::Width() const {
  return FContents ? FContents->header.width : 0;
}

int TMetafile::Height() const {
  return FContents ? FContents->header.height : 0;
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
  return std::make_unique<TMetafile>(*this);
}

void TMetafile::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  auto contents = std::make_shared<Contents>();
  // Playing is given the header alone, so the bytes reach their final place before the header is
  // read from them.
  contents->file = std::move(bytes);
  contents->header = ReadMetafileHeader(contents->file);
  FContents = std::move(contents);
}

std::size_t TMetafile::MemoryBytes() const {
  if (!FContents) return 0;
  const MetafileHeader& h = FContents->header;
  // Counts the raster as it will be cut: 5000 by 300 takes 4096 * 300 * 4 = 4915200 bytes besides
  // the file.
  return FContents->file.size() +
         static_cast<std::size_t>(std::min(h.width, kLargestMetafileRaster)) *
             static_cast<std::size_t>(std::min(h.height, kLargestMetafileRaster)) * 4;
}

namespace {

std::optional<PixelImage> Played(const MetafileHeader& h, int width, int height) {
  // The full size sets the scale and the cut size the pixels made, so a large picture is cropped,
  // not shrunk.
  PixelImage pixels = RasterizeMetafile(h, width, height, std::min(width, kLargestMetafileRaster),
                                        std::min(height, kLargestMetafileRaster));
  if (pixels.PixelCount() == 0) return std::nullopt;
  return pixels;
}

}  // namespace

const PixelImage* TMetafile::DrawnPixels() const {
  if (!FContents) return nullptr;
  if (!FContents->drawn) {
    const MetafileHeader& h = FContents->header;
    FContents->pixels = Played(h, h.width, h.height);
    FContents->drawn = true;
  }
  return FContents->pixels ? &*FContents->pixels : nullptr;
}

const PixelImage* TMetafile::PixelsAtSize(int width, int height) const {
  if (!FContents) return nullptr;
  if (width == FContents->header.width && height == FContents->header.height) return DrawnPixels();
  Contents& c = *FContents;
  if (width != c.sizedWidth || height != c.sizedHeight) {
    // Overwrites the raster of the previous size, so a pointer returned for that size must not be
    // used after this.
    c.sized = Played(c.header, width, height);
    c.sizedWidth = width;
    c.sizedHeight = height;
  }
  return c.sized ? &*c.sized : nullptr;
}
