#pragma once
// The computer's clock, read the way each system reads it.
#include <cstdint>

struct LocalTime {
  std::uint16_t year, month, day;  // 1-based month and day
  int hour, minute, second;
};

LocalTime ReadLocalTime();
