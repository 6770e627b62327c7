/*
 * Builds the 366 days of a leap year, sets the clock to one of them, and puts a set of days into
 * words in whichever form lists fewer.
 */
#include "author/Days.h"

#include "platform/system/Clock.h"

namespace {

constexpr int kLeapYear = 2024;
constexpr int kDaysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string JoinLabels(const std::vector<TDay>& days) {
  std::string text;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) text += i + 1 == days.size() ? " and " : ", ";
    text += days[i].Label();
  }
  return text;
}

}  // namespace

const std::vector<TDay>& DaysOfTheYear() {
  static const std::vector<TDay> days = [] {
    std::vector<TDay> all;
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= kDaysIn[month - 1]; ++day) all.push_back({month, day});
    return all;
  }();
  return days;
}

bool IsDayOfTheYear(int Month, int Day) {
  // The month is checked first because it indexes kDaysIn.
  return Month >= 1 && Month <= 12 && Day >= 1 && Day <= kDaysIn[Month - 1];
}

// Half a day past midnight is noon, well inside the day; the leap year lets 2/29 be encoded.
void SetToday(const TDay& Day) {
  SetClockForTesting(EncodeDate(kLeapYear, static_cast<std::uint16_t>(Day.Month),
                                static_cast<std::uint16_t>(Day.Day)) +
                     0.5);
}

// Needs distinct days, as only counts are compared: 366 give "every day", 183 are listed, and 184
// become "every day but" the other 182.
std::string DescribeDays(const std::vector<TDay>& Days) {
  const auto& all = DaysOfTheYear();
  if (Days.size() == all.size()) return "every day";
  if (Days.size() * 2 <= all.size()) return JoinLabels(Days);
  std::vector<TDay> others;
  for (const TDay& day : all) {
    bool listed = false;
    for (const TDay& d : Days) listed = listed || d == day;
    if (!listed) others.push_back(day);
  }
  return "every day but " + JoinLabels(others);
}
