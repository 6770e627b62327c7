// The window's size on each distinct day at twice its size, as a desktop set to 200% shows
// it, against the screens set so. A window already too large at its own size is said so by
// CheckWindow alone.
#include "author/Check.h"

namespace {

// A 1366 by 768 screen at its own size, a QHD laptop's at 200%.
constexpr int kCommonWidth = 1366, kCommonHeight = 768;
constexpr int kCommonScaledWidth = 2560, kCommonScaledHeight = 1440;

}  // namespace

void CheckWindowAtTwice(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report) {
  TDayFindings findings;
  for (std::size_t g = 0; g < Disc.Groups.size(); ++g) {
    const int width = Built[g].ClientWidth, height = Built[g].ClientHeight;
    if (width > kCommonWidth || height > kCommonHeight) continue;
    if (2 * width <= kCommonScaledWidth && 2 * height <= kCommonScaledHeight) continue;
    findings.Add(TSeverity::Warning, 0,
                 "at 200%, twice its size, the window is " + std::to_string(2 * width) + " by " +
                     std::to_string(2 * height) + " pixels, larger than common screens at that " +
                     "scale (" + std::to_string(kCommonScaledWidth) + " by " +
                     std::to_string(kCommonScaledHeight) + "): part of it will be off the screen",
                 Disc.Groups[g].Days);
  }
  findings.AddTo(Report);
}
