#pragma once
// The computer's local date and time as the class library keeps it: whole days since
// 30 December 1899, the time of day as the fraction.
#include <cstdint>
#include <optional>

using TDateTime = double;

// The local date and time now, or the moment a test has set.
TDateTime Now();

// Raises EConvertError for a date that does not exist (years 1 to 9999).
TDateTime EncodeDate(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day);
void DecodeDate(TDateTime Date, std::uint16_t& Year, std::uint16_t& Month, std::uint16_t& Day);

// Fixes what Now returns, so that dated behaviour can be tested on any day; nullopt gives the
// computer's clock back.
void SetClockForTesting(std::optional<TDateTime> Moment);
