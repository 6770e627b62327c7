// Scales as the desktop and the user set them: what counts as which scale, and what bad
// values give.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/ScaleSetting.h"

namespace {

// The text is read in the given unit; per96 is the result on a scale where 96 is unscaled and 192
// is double.
struct Case {
  const char* text;
  ScaleUnit unit;
  int per96;
  bool complaint;  // whether a line on standard error names the value
};

constexpr auto kTimes = ScaleUnit::Times;
constexpr auto kWhole = ScaleUnit::WholeTimes;
constexpr auto kInch = ScaleUnit::PixelsPerInch;

// A factor is multiplied by 96 and rounded: 1.1 gives 105.6, so 106. Small enlargements count as
// none: 1.09 (104.64) and 100 per inch both give 96. Results end at 768, with a complaint only for
// values above it. Text that is no plain number gives 96 and a complaint, as does 1.5 where whole
// factors are asked.
const Case kCases[] = {
    {"2", kTimes, 192, false},   {"1.5", kTimes, 144, false}, {" 1.25 ", kTimes, 120, false},
    {"1.1", kTimes, 106, false}, {"1.09", kTimes, 96, false}, {"0.9", kTimes, 96, false},
    {"0.5", kTimes, 96, false},  {"8", kTimes, 768, false},   {"3", kWhole, 288, false},
    {"192", kInch, 192, false},  {"144", kInch, 144, false},  {"100", kInch, 96, false},
    {"96.0", kInch, 96, false},  {"0", kTimes, 96, true},     {"-2", kTimes, 96, true},
    {"two", kTimes, 96, true},   {"1,5", kTimes, 96, true},   {".", kTimes, 96, true},
    {"1.5", kWhole, 96, true},   {"nan", kTimes, 96, true},   {"100", kTimes, 768, true},
    {"8.01", kTimes, 768, true}, {"1e3", kTimes, 96, true},   {"9999", kInch, 768, true},
};

TEST(ScaleSetting, ReadsTimesAndPixelsPerInchAndSaysWhatItCannotUse) {
  for (const Case& c : kCases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadScaleSetting("SETTING", c.text, c.unit), c.per96) << c.text;
    const std::string said = testing::internal::GetCapturedStderr();
    // A complaint must quote the name and the raw text, such as SETTING=1,5; otherwise nothing may
    // be printed.
    if (c.complaint)
      EXPECT_NE(said.find(std::string("SETTING=") + c.text), std::string::npos) << said;
    else
      EXPECT_EQ(said, "") << c.text;
  }
}

TEST(ScaleSetting, FindsXftDpiAmongTheServersResources) {
  EXPECT_EQ(XftDpiResource("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), "192");
  EXPECT_EQ(XftDpiResource("Xft.dpi: 144"), "144");
  // Neither a longer name nor another resource may match.
  EXPECT_EQ(XftDpiResource("Xcursor.size:\t48\n*Xft.dpi2:\t10\n"), "");
  EXPECT_EQ(XftDpiResource(""), "");
}

}  // namespace
