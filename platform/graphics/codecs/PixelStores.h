#pragma once
// How decoders put pixels into a picture. A large picture is written past the caches: fresh
// memory written the usual way is first read into the cache line by line, which doubles the
// traffic of a picture far larger than the caches, and such a picture is not drawn from them
// soon anyway. Pixels written in order fill whole lines before they leave the processor.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct CachedStores {
  static void Put(std::uint32_t* at, std::uint32_t pixel) { *at = pixel; }
  static void Copy(std::uint32_t* to, const std::uint32_t* from, std::size_t count) {
    std::memcpy(to, from, count * sizeof *to);
  }
  static void Fill(std::uint32_t* to, std::size_t count, std::uint32_t pixel) {
    std::fill_n(to, count, pixel);
  }
  static void Done() {}
  static bool AtFour(const std::uint32_t*) { return true; }
  // Four pixels given as two pairs, each the first pixel in its low half.
  static void PutFour(std::uint32_t* at, std::uint64_t first, std::uint64_t second) {
    std::memcpy(at, &first, sizeof first);
    std::memcpy(at + 2, &second, sizeof second);
  }
};

// The processor's own instructions (movnti, movntdq, sfence), which every x86-64 processor
// has.
#if defined(__SSE2__)
struct StreamingStores {
  static void Put(std::uint32_t* at, std::uint32_t pixel) {
    __builtin_ia32_movnti(reinterpret_cast<int*>(at), static_cast<int>(pixel));
  }
  // Pixels one at a time up to the first 16-byte boundary of to, then four at a time.
  static void Copy(std::uint32_t* to, const std::uint32_t* from, std::size_t count) {
    std::size_t i = Head(to, count, [&](std::size_t k) { return from[k]; });
    for (; i + 4 <= count; i += 4) {
      Four four;
      std::memcpy(&four, from + i, sizeof four);
      StreamFour(to + i, four);
    }
    for (; i < count; ++i) Put(to + i, from[i]);
  }
  static void Fill(std::uint32_t* to, std::size_t count, std::uint32_t pixel) {
    std::size_t i = Head(to, count, [&](std::size_t) { return pixel; });
    const std::uint64_t two = std::uint64_t{pixel} << 32 | pixel;
    const Four four = {static_cast<long long>(two), static_cast<long long>(two)};
    for (; i + 4 <= count; i += 4) StreamFour(to + i, four);
    for (; i < count; ++i) Put(to + i, pixel);
  }
  // Whether four pixels from here can go as one store.
  static bool AtFour(const std::uint32_t* at) {
    return reinterpret_cast<std::uintptr_t>(at) % 16 == 0;
  }
  static void PutFour(std::uint32_t* at, std::uint64_t first, std::uint64_t second) {
    StreamFour(at, Four{static_cast<long long>(first), static_cast<long long>(second)});
  }
  // Makes the pixels written so far visible to every later load, as ordinary stores are.
  static void Done() { __builtin_ia32_sfence(); }

 private:
  using Four = long long __attribute__((vector_size(16)));  // four pixels
  // clang names the 16-byte streaming store by what it does, GCC by its instruction.
  static void StreamFour(std::uint32_t* at, Four four) {
#if defined(__clang__)
    __builtin_nontemporal_store(four, reinterpret_cast<Four*>(at));
#else
    __builtin_ia32_movntdq(reinterpret_cast<Four*>(at), four);
#endif
  }
  // Writes the pixels before to's first 16-byte boundary; gives how many.
  template <typename PixelAt>
  static std::size_t Head(std::uint32_t* to, std::size_t count, PixelAt pixelAt) {
    std::size_t i = 0;
    for (; i < count && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i)
      Put(to + i, pixelAt(i));
    return i;
  }
};
#else
using StreamingStores = CachedStores;
#endif

// Pictures of at least this many bytes are written past the caches.
inline constexpr std::size_t kStreamedPictureBytes = std::size_t{8} << 20;
