#include "platform/system/LocalTime.h"

#include <ctime>

LocalTime ReadLocalTime() {
  // time() and localtime_r, which time-faking libraries also replace, so a test can start the
  // program on any date.
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {static_cast<std::uint16_t>(local.tm_year + 1900),
          static_cast<std::uint16_t>(local.tm_mon + 1),
          static_cast<std::uint16_t>(local.tm_mday),
          local.tm_hour,
          local.tm_min,
          local.tm_sec};
}
