#include "platform/graphics/Metafile.h"

#include <algorithm>

#include "platform/graphics/metafile/Rasterize.h"

int TMetafile::Width() const {
  return contents_ ? contents_->header.width : 0;
}

int TMetafile::Height() const {
  return contents_ ? contents_->header.height : 0;
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
  return std::make_unique<TMetafile>(*this);
}

void TMetafile::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  auto contents = std::make_shared<Contents>();
  contents->file = std::move(bytes);
  contents->header = ReadMetafileHeader(contents->file);
  contents_ = std::move(contents);
}

std::size_t TMetafile::MemoryBytes() const {
  if (!contents_) return 0;
  const MetafileHeader& h = contents_->header;
  return contents_->file.size() +
         static_cast<std::size_t>(std::min(h.width, kLargestMetafileRaster)) *
             static_cast<std::size_t>(std::min(h.height, kLargestMetafileRaster)) * 4;
}

namespace {

std::optional<PixelImage> Played(const MetafileHeader& h, int width, int height) {
  PixelImage pixels = RasterizeMetafile(h, width, height, std::min(width, kLargestMetafileRaster),
                                        std::min(height, kLargestMetafileRaster));
  if (pixels.PixelCount() == 0) return std::nullopt;
  return pixels;
}

}  // namespace

const PixelImage* TMetafile::DrawnPixels() const {
  if (!contents_) return nullptr;
  if (!contents_->drawn) {
    const MetafileHeader& h = contents_->header;
    contents_->pixels = Played(h, h.width, h.height);
    contents_->drawn = true;
  }
  return contents_->pixels ? &*contents_->pixels : nullptr;
}

const PixelImage* TMetafile::PixelsAtSize(int width, int height) const {
  if (!contents_) return nullptr;
  if (width == contents_->header.width && height == contents_->header.height) return DrawnPixels();
  Contents& c = *contents_;
  if (width != c.sizedWidth || height != c.sizedHeight) {
    c.sized = Played(c.header, width, height);
    c.sizedWidth = width;
    c.sizedHeight = height;
  }
  return c.sized ? &*c.sized : nullptr;
}
