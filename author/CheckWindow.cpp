// The window's size on each distinct day, against the screens it will be shown on.
#include <algorithm>

#include "author/Check.h"
#include "platform/backend/Backend.h"

namespace {

constexpr int kCommonWidth = 1366;
constexpr int kCommonHeight = 768;

}  // namespace

// Built runs parallel to Disc.Groups: entry g must be the menu built for group g, and there must
// be at least as many entries as groups.
void CheckWindow(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report) {
  TDayFindings findings;
  for (std::size_t g = 0; g < Disc.Groups.size(); ++g) {
    const std::vector<TDay>& days = Disc.Groups[g].Days;
    const int width = Built[g].ClientWidth, height = Built[g].ClientHeight;
    // The shown size is kept between 1 and the largest side, so a width of 0 is reported as 1.
    const int shownWidth = std::clamp(width, 1, backend::kLargestWindowSide);
    const int shownHeight = std::clamp(height, 1, backend::kLargestWindowSide);
    const std::string size = std::to_string(shownWidth) + " by " + std::to_string(shownHeight);
    findings.Add(TSeverity::Note, 0, "the window is " + size + " pixels", days);
    // Tests the sizes before clamping, since the clamped ones can never exceed the limit. A window
    // gets either this error or the warning below, not both; 1366 by 768 gets neither.
    if (width > backend::kLargestWindowSide || height > backend::kLargestWindowSide)
      findings.Add(TSeverity::Error, 0,
                   "the window would be " + std::to_string(width) + " by " +
                       std::to_string(height) + " pixels, more than the " +
                       std::to_string(backend::kLargestWindowSide) +
                       " a window can have: it is shown cut off at " + size,
                   days);
    else if (width > kCommonWidth || height > kCommonHeight)
      findings.Add(TSeverity::Warning, 0,
                   "the window is " + size + " pixels, larger than common screens (" +
                       std::to_string(kCommonWidth) + " by " + std::to_string(kCommonHeight) +
                       "): part of it will be off the screen",
                   days);
  }
  findings.AddTo(Report);
}
