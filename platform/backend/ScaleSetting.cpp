#include "platform/backend/ScaleSetting.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A decimal number as numerator over a power of ten, so that every system reads and rounds
// it alike (the 32-bit Windows program's floating point does not).
struct Decimal {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
};

// Digits with at most one decimal point between or after them, read without regard to the
// locale; blanks around them do not count. Digits past the sixth after the point do not
// change a scale; a number of more than twelve digits before it counts as 10^12.
std::optional<Decimal> DecimalNumber(const std::string& text, bool whole) {
  constexpr std::uint64_t kMost = 1000000000000;
  std::size_t at = 0, end = text.size();
  while (at < end && IsBlank(text[at])) ++at;
  while (end > at && IsBlank(text[end - 1])) --end;
  Decimal number;
  bool point = false, digits = false;
  for (; at < end; ++at) {
    const char c = text[at];
    if (c == '.' && !point && !whole) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    digits = true;
    if (point && number.denominator >= 1000000) continue;
    if (!point && number.numerator >= kMost) continue;
    number.numerator = number.numerator * 10 + static_cast<std::uint64_t>(c - '0');
    if (point) number.denominator *= 10;
  }
  if (!digits) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::int64_t> ScaleNumber(const std::string& text, ScaleUnit unit) {
  const auto number = DecimalNumber(text, unit == ScaleUnit::WholeTimes);
  if (!number || number->numerator == 0) return std::nullopt;
  const std::uint64_t perInch = unit == ScaleUnit::PixelsPerInch ? 1 : 96;
  // Doubled, to be rounded half up.
  const std::uint64_t twice = 2 * number->numerator * perInch;
  const auto per96 =
      static_cast<std::int64_t>((twice + number->denominator) / (2 * number->denominator));
  // Anything that rounds to 0 is still more than nothing.
  return std::max<std::int64_t>(per96, 1);
}

int ReadScaleSetting(const std::string& name, const std::string& text, ScaleUnit unit) {
  const auto per96 = ScaleNumber(text, unit);
  if (!per96) {
    std::fprintf(stderr, "discmenu: %s=%s is not a scale; the menu is shown at its own size\n",
                 name.c_str(), text.c_str());
    return 96;
  }
  if (*per96 > kLargestScalePer96) {
    std::fprintf(stderr,
                 "discmenu: %s=%s is more than the largest scale; the menu is shown %d times "
                 "its size\n",
                 name.c_str(), text.c_str(), kLargestScalePer96 / 96);
    return kLargestScalePer96;
  }
  return UsableScale(static_cast<int>(*per96));
}

int UsableScale(int per96) {
  // 1.1 times 96 is 105.6.
  return per96 < 106 ? 96 : std::min(per96, kLargestScalePer96);
}

std::string XftDpiResource(const std::string& resources) {
  const std::string key = "Xft.dpi:";
  std::size_t line = 0;
  while (line < resources.size()) {
    std::size_t end = resources.find('\n', line);
    if (end == std::string::npos) end = resources.size();
    if (resources.compare(line, key.size(), key) == 0) {
      std::size_t at = line + key.size();
      while (at < end && IsBlank(resources[at])) ++at;
      return resources.substr(at, end - at);
    }
    line = end + 1;
  }
  return {};
}
