#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "platform/graphics/codecs/PixelMemory.h"

// Large pictures are backed by huge pages where the kernel offers them on request: the page
// faults of a fresh buffer otherwise cost more than decoding into it.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::uint32_t* AllocatePixels(std::size_t bytes) {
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

void ReleasePixels(std::uint32_t* pixels) {
  std::free(pixels);
}
