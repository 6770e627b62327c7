#pragma once
// The days of the year as the dated lookups see them: those of a leap year, so that 2/29
// counts, each written "month/day" as the dated keys write it.
#include <string>
#include <vector>

struct TDay {
  int Month = 1;
  int Day = 1;
  std::string Label() const { return std::to_string(Month) + "/" + std::to_string(Day); }
  bool operator==(const TDay&) const = default;
};

// 1/1 to 12/31 of a leap year.
const std::vector<TDay>& DaysOfTheYear();

// Whether the date can be in some year.
bool IsDayOfTheYear(int Month, int Day);

// Makes the menu's lookups answer for that day.
void SetToday(const TDay& Day);

// "every day", "12/25", "12/25 and 1/1", or "every day but 12/25" when that is shorter.
std::string DescribeDays(const std::vector<TDay>& Days);
