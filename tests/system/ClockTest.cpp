/*
 * Checks day serials against calendar dates in both directions, the dates that must be refused,
 * and a clock that tests can fix and release.
 */
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include "platform/system/Exception.h"

namespace {

struct DateCase {
  std::uint16_t Year, Month, Day;
  TDateTime Serial;
};

const DateCase kDates[] = {
    {1899, 12, 30, 0},     {1900, 1, 1, 2},    {2000, 2, 29, 36585},
    {2024, 12, 25, 45651}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
};

TEST(Clock, EncodeAndDecodeDates) {
  for (const DateCase& c : kDates) {
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial) << c.Year << "-" << c.Month;
    std::uint16_t year = 0, month = 0, day = 0;
    // Almost a day later the date must be the same. For -693593 the sum is -693592.001, which has
    // to go down, not toward zero.
    DecodeDate(c.Serial + 0.999, year, month, day);
    EXPECT_EQ(year * 10000 + month * 100 + day, c.Year * 10000 + c.Month * 100 + c.Day);
  }
}

TEST(Clock, DatesThatDoNotExistRaise) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 1, 0), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
}

TEST(Clock, TestsCanFixTheClock) {
  SetClockForTesting(EncodeDate(2024, 7, 4) + 0.5);
  EXPECT_EQ(Now(), EncodeDate(2024, 7, 4) + 0.5);
  // Releases the clock; without this, later tests in the process would still see noon of 4 July
  // 2024.
  SetClockForTesting(std::nullopt);
  EXPECT_NE(Now(), EncodeDate(2024, 7, 4) + 0.5);
}

}  // namespace
