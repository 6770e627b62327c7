/*
 * Checks that Now() falls on today's local date as the C library gives it.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/system/Clock.h"

namespace {

TEST(Clock, NowIsTheLocalDate) {
  const auto today = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return EncodeDate(static_cast<std::uint16_t>(local.tm_year + 1900),
                      static_cast<std::uint16_t>(local.tm_mon + 1),
                      static_cast<std::uint16_t>(local.tm_mday));
  };
  // Today is read on both sides of Now(), so a midnight in between cannot fail the test.
  const TDateTime before = today();
  const TDateTime now = Now();
  const TDateTime after = today();
  EXPECT_GE(now, before);
  EXPECT_LT(now, after + 1);
}

}  // namespace
