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

const PixelImage* TMetafile::DrawnPixels() const {
  if (!contents_) return nullptr;
  if (!contents_->drawn) {
    const MetafileHeader& h = contents_->header;
    const int width = std::min(h.width, kLargestMetafileRaster);
    const int height = std::min(h.height, kLargestMetafileRaster);
    PixelImage pixels = RasterizeMetafile(h, h.width, h.height, width, height);
    if (pixels.PixelCount() > 0) contents_->pixels = std::move(pixels);
    contents_->drawn = true;
  }
  return contents_->pixels ? &*contents_->pixels : nullptr;
}
