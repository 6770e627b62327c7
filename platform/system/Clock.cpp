/*
 * Gives the local time as a day count with a fraction, and turns calendar dates into such counts
 * and back. Both directions go through days since 1 January 1970, shifted by kEpochOffset. A
 * moment set for testing is held in FixedMoment, and Now returns it in place of the clock until it
 * is cleared.
 */
#include "platform/system/Clock.h"

#include <cmath>

#include "platform/system/Exception.h"
#include "platform/system/LocalTime.h"

namespace {

// Day 0 of TDateTime, 30 December 1899, counted from 1 January 1970.
constexpr std::int64_t kEpochOffset = -25569;

std::optional<TDateTime>& FixedMoment() {
  static std::optional<TDateTime> moment;
  return moment;
}

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month must be 1 to 12, as it indexes the table; EncodeDate checks it first.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1 January 1970 of a proleptic Gregorian date, and back (the usual era
// arithmetic: 400-year eras of 146097 days, years starting on 1 March).
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count with the year before, so a leap day is the last day of its year.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = static_cast<int>(year - era * 400);
  // Days before each month counted from March: 0 for March, 31 for April, 61 for May.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 30 December 1899: 4 * 146097 + 109511 - 719468 = -25569, which is kEpochOffset.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int dayOfEra = static_cast<int>(days - era * 146097);
  // Leap days are taken out before dividing: the era's last day, 146096, gives 146096 - 100 + 4 -
  // 1 = 145999, so year 399 and not 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = static_cast<int>(yearOfEra + era * 400) + (month <= 2);
}

}  // namespace

TDateTime Now() {
  if (FixedMoment()) return *FixedMoment();
  const LocalTime t = ReadLocalTime();
  const int secondOfDay = t.hour * 3600 + t.minute * 60 + t.second;
  // Whole seconds only; 18:00 adds 0.75.
  return EncodeDate(t.year, t.month, t.day) + secondOfDay / 86400.0;
}

TDateTime EncodeDate(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
      Day > DaysInMonth(Year, Month))
    throw EConvertError("There is no such date");
  return static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) - kEpochOffset);
}

void DecodeDate(TDateTime Date, std::uint16_t& Year, std::uint16_t& Month, std::uint16_t& Day) {
  int year = 0, month = 0, day = 0;
  // The time of day is dropped: 25569.75 becomes 25569, day 0 of 1970.
  CivilFromDays(static_cast<std::int64_t>(std::floor(Date)) + kEpochOffset, year, month, day);
  Year = static_cast<std::uint16_t>(year);
  Month = static_cast<std::uint16_t>(month);
  Day = static_cast<std::uint16_t>(day);
}

void SetClockForTesting(std::optional<TDateTime> Moment) {
  FixedMoment() = Moment;
}
