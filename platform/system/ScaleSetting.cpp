/*
 * Turns a scale setting's text into a whole number of 96ths, where 96 is the menu's own size. The
 * text is parsed without the locale, brought to a factor according to its unit, and then limited;
 * text that gives no positive factor is reported on stderr and falls back to 96. A separate search
 * takes the DPI text out of X resource lines.
 */
#include "platform/system/ScaleSetting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Digits with at most one decimal point between or after them, read without regard to the
// locale; blanks around them do not count.
std::optional<double> DecimalNumber(const std::string& text, bool whole) {
  std::size_t at = 0, end = text.size();
  while (at < end && IsBlank(text[at])) ++at;
  while (end > at && IsBlank(text[end - 1])) --end;
  double value = 0, place = 0;
  bool digits = false;
  for (; at < end; ++at) {
    const char c = text[at];
    if (c == '.' && place == 0 && !whole) {
      // A place other than 0 marks the fraction, so a second point fails as a non-digit. In "1.25"
      // the 2 adds 2 * 0.1 and the 5 adds 5 * 0.01.
      place = 1;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    digits = true;
    if (place == 0) {
      value = value * 10 + (c - '0');
    } else {
      place /= 10;
      value += (c - '0') * place;
    }
  }
  // A lone "." has no digits, and a very long row of digits can overflow to infinity; neither is a
  // number.
  if (!digits || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

int ReadScaleSetting(const std::string& name, const std::string& text, ScaleUnit unit) {
  const auto number = DecimalNumber(text, unit == ScaleUnit::WholeTimes);
  // 144 pixels per inch is 1.5 times, which comes out as 144 again below.
  const double times = number ? (unit == ScaleUnit::PixelsPerInch ? *number / 96 : *number) : 0;
  if (times <= 0) {
    std::fprintf(stderr, "discmenu: %s=%s is not a scale; the menu is shown at its own size\n",
                 name.c_str(), text.c_str());
    return 96;
  }
  // Compared as a double, before rounding, so that a huge factor never reaches the conversion to
  // int.
  if (times * 96 > kLargestScalePer96) {
    std::fprintf(
        stderr,
        "discmenu: %s=%s is more than the largest scale; the menu is shown %d times its size\n",
        name.c_str(), text.c_str(), kLargestScalePer96 / 96);
    return kLargestScalePer96;
  }
  if (times < 1.1) return 96;
  return UsableScale(static_cast<int>(std::lround(times * 96)));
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
    // The key counts only at the very start of a line and in this case; the first such line wins.
    if (resources.compare(line, key.size(), key) == 0) {
      std::size_t at = line + key.size();
      while (at < end && IsBlank(resources[at])) ++at;
      return resources.substr(at, end - at);
    }
    line = end + 1;
  }
  return {};
}
