/*
 * Reads a metafile's header at loading and plays its records later, through PictureMaking jobs.
 * Clone copies only the pointer to the shared Contents, so a playing asked for by one copy serves
 * the others. One job holds the pixels at the header's size, a second those at the last other size
 * asked.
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

// The new Contents replaces the old only once the header has been read, so a load that raises
// leaves the picture as it was. Copies cloned earlier keep the former Contents.
void TMetafile::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  auto contents = std::make_shared<Contents>();
  contents->file = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  contents->header = ReadMetafileHeader(*contents->file);
  FContents = std::move(contents);
}

// Counts the raster at the header's size even before it is made: 5000 by 100 adds 4096 * 100 * 4 =
// 1638400 bytes to the file's.
std::size_t TMetafile::MemoryBytes() const {
  if (!FContents) return 0;
  const MetafileHeader& h = FContents->header;
  return FContents->file->size() +
         static_cast<std::size_t>(std::min(h.width, kLargestMetafileRaster)) *
             static_cast<std::size_t>(std::min(h.height, kLargestMetafileRaster)) * 4;
}

namespace {

// The records played at that size, by the thread that makes pictures: the file stays with
// the making, however long the picture lives.
std::unique_ptr<PictureMaking> Making(std::shared_ptr<const std::vector<std::uint8_t>> file,
                                      const MetafileHeader& header, int width, int height) {
  return std::make_unique<PictureMaking>([file = std::move(file), header, width,
                                          height](const std::atomic<bool>& abandoned) {
    // The full size sets the scale and the capped one the part kept.
    PixelImage pixels =
        RasterizeMetafile(header, width, height, std::min(width, kLargestMetafileRaster),
                          std::min(height, kLargestMetafileRaster), FirstPlayingTime(), &abandoned);
    return pixels.PixelCount() ? std::optional<PixelImage>(std::move(pixels)) : std::nullopt;
  });
}

}  // namespace

const PixelImage* TMetafile::DrawnPixels() const {
  if (!FContents) return nullptr;
  Contents& c = *FContents;
  if (!c.drawn) c.drawn = Making(c.file, c.header, c.header.width, c.header.height);
  return c.drawn->Pixels();
}

const PixelImage* TMetafile::PixelsAtSize(int width, int height) const {
  if (!FContents) return nullptr;
  if (width == FContents->header.width && height == FContents->header.height) return DrawnPixels();
  Contents& c = *FContents;
  if (width != c.sizedWidth || height != c.sizedHeight) {
    // The new job is queued before the old one is destroyed, which abandons it if unfinished.
    // Pixels returned for the former size end here.
    c.sized = Making(c.file, c.header, width, height);
    c.sizedWidth = width;
    c.sizedHeight = height;
  }
  return c.sized->Pixels();
}
