// The dated lookups' clock: Windows' local date, or the moment a test sets.
#include <gtest/gtest.h>

#include "platform/system/Clock.h"
#include "platform/system/windows/Win32.h"

namespace {

TEST(WindowsClock, NowIsGetLocalTimesDate) {
  const auto today = [] {
    const win32::Time t = win32::GetLocalTime();
    return EncodeDate(t.year, t.month, t.day);
  };
  const TDateTime before = today();
  const TDateTime now = Now();
  const TDateTime after = today();
  EXPECT_GE(now, before);
  EXPECT_LT(now, after + 1);
}

TEST(WindowsClock, TheTestClockStandsInForIt) {
  SetClockForTesting(EncodeDate(2024, 12, 25) + 0.25);
  EXPECT_EQ(Now(), EncodeDate(2024, 12, 25) + 0.25);
  SetClockForTesting(std::nullopt);
}

}  // namespace
