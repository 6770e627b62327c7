#pragma once
// The Windows MulDiv: a * b / c in 64 bits, rounded to nearest with halves away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
#include <cstdint>

constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t divisor = c < 0 ? -std::int64_t{c} : c;
  const std::int64_t magnitude = (product < 0 ? -product : product) + divisor / 2;
  std::int64_t result = magnitude / divisor;
  if ((product < 0) != (c < 0)) result = -result;
  if (result > INT32_MAX || result < -INT32_MAX) return -1;
  return static_cast<std::int32_t>(result);
}
