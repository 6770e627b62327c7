/*
 * Allocates and frees an image's pixel buffer through the platform's own pair of functions.
 */
#include "platform/graphics/codecs/PixelImage.h"

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/PixelMemory.h"

void PixelImage::Release::operator()(std::uint32_t* pixels) const {
  ReleasePixels(pixels);
}

PixelImage::PixelImage(int width, int height, PixelFormat format)
    : width_(width), height_(height), format_(format) {
  if (PixelCount() > kLargestPixelCount) throw EOutOfResources();
  const std::size_t bytes = PixelCount() * 4;
  // An image without pixels keeps a null buffer.
  if (bytes > 0) pixels_.reset(AllocatePixels(bytes));
}
