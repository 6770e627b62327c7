#pragma once
// Reading the little-endian fields of the Windows picture formats. Callers check the bounds.
#include <cstdint>
#include <cstring>

inline std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t ReadU32(const std::uint8_t* p) {
  std::uint32_t value;
  std::memcpy(&value, p, 4);
  return value;  // the machines this runs on are little-endian
}

inline std::uint64_t ReadU64(const std::uint8_t* p) {
  std::uint64_t value;
  std::memcpy(&value, p, 8);
  return value;
}

inline std::int32_t ReadS32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(ReadU32(p));
}
