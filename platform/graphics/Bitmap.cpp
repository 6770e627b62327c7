/*
 * Keeps decoded pixels behind a shared pointer; loading points it at a new image, so clones made
 * earlier keep the old one.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/codecs/BmpFile.h"

TBitmap::TBitmap() : FPixels(std::make_shared<const PixelImage>()) {}

TBitmap::TBitmap(PixelImage pixels)
    : FPixels(std::make_shared<const PixelImage>(std::move(pixels))) {}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  return std::make_unique<TBitmap>(*this);
}

void TBitmap::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  FPixels = std::make_shared<const PixelImage>(DecodeBmpFile(bytes));
}
