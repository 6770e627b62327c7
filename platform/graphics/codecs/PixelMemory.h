#pragma once
// Memory for pixels, as each system gives it fastest.
#include <cstddef>
#include <cstdint>

// Raises std::bad_alloc when there is not enough.
std::uint32_t* AllocatePixels(std::size_t bytes);
void ReleasePixels(std::uint32_t* pixels);
