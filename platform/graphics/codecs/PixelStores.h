#pragma once
// How decoders put pixels into a picture. A large picture is written past the caches: fresh
// memory written the usual way is first read into the cache line by line, which doubles the
// traffic of a picture far larger than the caches, and such a picture is not drawn from them
// soon anyway. Pixels written in order fill whole lines before they leave the processor.
#include <cstddef>
#include <cstdint>

struct CachedStores {
  static void Put(std::uint32_t* at, std::uint32_t pixel) { *at = pixel; }
  static void Done() {}
};

// The processor's own instructions (movnti, sfence), which every x86-64 processor has.
#if defined(__SSE2__)
struct StreamingStores {
  static void Put(std::uint32_t* at, std::uint32_t pixel) {
    __builtin_ia32_movnti(reinterpret_cast<int*>(at), static_cast<int>(pixel));
  }
  // Makes the pixels written so far visible to every later load, as ordinary stores are.
  static void Done() { __builtin_ia32_sfence(); }
};
#else
using StreamingStores = CachedStores;
#endif

// Pictures of at least this many bytes are written past the caches.
inline constexpr std::size_t kStreamedPictureBytes = std::size_t{8} << 20;
