/*
 * Maps more address space than asked, trims it to a 2 MB boundary, and later backs just the range
 * about to be drawn, large pages first.
 */
#include "platform/backend/sdl/SurfacePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it, and nothing changes
#endif

namespace backend {
namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

std::uintptr_t RoundDown(std::uintptr_t value, std::uintptr_t unit) {
  return value / unit * unit;
}

std::uintptr_t RoundUp(std::uintptr_t value, std::uintptr_t unit) {
  return RoundDown(value + unit - 1, unit);
}

void* Address(std::uintptr_t value) {
  return reinterpret_cast<void*>(value);
}

}  // namespace

void* MapSurfacePages(std::size_t bytes) {
  // mmap promises only page alignment, so one spare large page guarantees an aligned start: a
  // mapping at 5 MB starts at 6 MB.
  const std::size_t padded = bytes + kLargePage;
  void* mapped = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = RoundUp(start, kLargePage);
  // Rounded up because munmap takes only page-aligned addresses; 5000 bytes keep two 4096-byte
  // pages.
  const std::uintptr_t end =
      RoundUp(aligned + bytes, static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)));
  if (aligned > start) munmap(mapped, aligned - start);
  if (start + padded > end) munmap(Address(end), start + padded - end);
  return Address(aligned);
}

void PopulateSurfacePages(void* start, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = RoundDown(reinterpret_cast<std::uintptr_t>(start), page);
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(start) + bytes;
  // Rounds inward: 1 to 7 MB gives 2 to 6 MB. Without a whole stretch largeTo may fall below
  // largeFrom, and the unsigned difference would wrap.
  const std::uintptr_t largeFrom = RoundUp(from, kLargePage), largeTo = RoundDown(to, kLargePage);
  if (largeTo > largeFrom) madvise(Address(largeFrom), largeTo - largeFrom, MADV_HUGEPAGE);
  // Comes after the large-page advice, which must precede the faults; on failure pages arrive at
  // first write.
  madvise(Address(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace backend
