/*
 * Takes pixel storage from malloc, reporting failure as std::bad_alloc, and returns it with free,
 * which accepts null.
 */
#include <cstdlib>
#include <new>

#include "platform/graphics/codecs/PixelMemory.h"

std::uint32_t* AllocatePixels(std::size_t bytes) {
  void* memory = std::malloc(bytes);
  if (!memory) throw std::bad_alloc();
  return static_cast<std::uint32_t*>(memory);
}

void ReleasePixels(std::uint32_t* pixels) {
  std::free(pixels);
}
