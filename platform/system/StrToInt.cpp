/*
 * Parses whole numbers strictly: a prefix or sign picks the base and the largest magnitude, one
 * digit reader serves both forms, and a failure travels up as an empty optional until StrToIntDef
 * replaces it with the default.
 */
#include "platform/system/StrToInt.h"

#include <algorithm>

namespace {

int DigitValue(char c, int base) {
  // 16 is below neither base, so a character that is no digit gives -1, as does "A" in base 10.
  int value = 16;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// The digits' value when it is at most limit; leading zeros may be any number.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so value stays within 32 bits before the next multiplication and
    // cannot overflow its 64.
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (text.starts_with('$')) {
    const auto value = ReadDigits(text.substr(1), 16, 0xFFFFFFFFu);
    if (!value) return std::nullopt;
    // "$FFFFFFFF" becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
  }
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // The negative side reaches one further, to -2147483648; its magnitude does not fit 32 signed
  // bits, hence the negation in 64.
  const auto value = ReadDigits(text, 10, negative ? 2147483648u : 2147483647u);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*value)
                                            : static_cast<std::int64_t>(*value));
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t Default) {
  return TryStrToInt(text).value_or(Default);
}
