#include "platform/graphics/codecs/PixelImage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "platform/graphics/PictureErrors.h"

namespace {

// Large pictures are backed by huge pages where the kernel offers them on request: the page
// faults of a fresh buffer otherwise cost more than decoding into it.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::uint32_t* Allocate(std::size_t bytes) {
  void* memory = nullptr;
  if (bytes < kHugePage) {
    memory = std::malloc(bytes);
  } else {
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    memory = std::aligned_alloc(kHugePage, rounded);
    if (memory) ::madvise(memory, rounded, MADV_HUGEPAGE);
  }
  if (!memory) throw std::bad_alloc();
  return static_cast<std::uint32_t*>(memory);
}

}  // namespace

void PixelImage::Release::operator()(std::uint32_t* pixels) const {
  std::free(pixels);
}

PixelImage::PixelImage(int width, int height, PixelFormat format)
    : width_(width), height_(height), format_(format) {
  if (PixelCount() > kLargestPixelCount) throw EOutOfResources();
  const std::size_t bytes = PixelCount() * 4;
  if (bytes > 0) pixels_.reset(Allocate(bytes));
}
