#pragma once
// Reading a scale that the desktop or the user sets: a number of times ("2", "1.5") or, for
// a setting in pixels per inch, that number over 96. The menu is never shown smaller than
// its own size: scales below 1.1 count as 1. A value that is no positive number counts as
// 1, and one above the largest scale as the largest, each with a line on standard error
// that names the setting and its value.
#include <cstdint>
#include <optional>
#include <string>

// The largest scale, in 96ths: a menu of 2048 pixels still fits in the largest window every
// system makes (16384 pixels a side).
constexpr int kLargestScalePer96 = 8 * 96;

enum class ScaleUnit {
  Times,         // any decimal number of times
  WholeTimes,    // a whole number of times, as GDK_SCALE is
  PixelsPerInch  // a decimal number of pixels per inch, as Xft.dpi is
};

// The scale in 96ths (see TScale).
int ReadScaleSetting(const std::string& name, const std::string& text, ScaleUnit unit);
// The number the text gives in 96ths, rounded, neither snapped nor limited (at most 96
// times 10^12); nothing for text that is no positive number.
std::optional<std::int64_t> ScaleNumber(const std::string& text, ScaleUnit unit);
// A scale in 96ths as the menu uses it: 1 below 1.1, at most the largest.
int UsableScale(int per96);

// The value of Xft.dpi in the text of an X server's resource database (the
// RESOURCE_MANAGER property, as xrdb writes it); empty when it names none.
std::string XftDpiResource(const std::string& resources);
