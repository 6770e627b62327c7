/*
 * Follows the running totals by which a window's client and content sizes grow as parts are added.
 * Frame line and bevels come first, SetInitialSize turns them into the starting client size, and
 * banner, logo and buttons then add only the room they lack. Each step relies on the totals left
 * by the one before, so the order of calls matters.
 */
#include "launcher/LayoutArithmetic.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Sizes {
  std::int32_t clientWidth, clientHeight, contentWidth, contentHeight;
};

Sizes Of(const TLayoutArithmetic& l) {
  return {l.ClientWidth, l.ClientHeight, l.ContentWidth, l.ContentHeight};
}

void ExpectSizes(const TLayoutArithmetic& l, Sizes expected, const char* step) {
  const Sizes got = Of(l);
  EXPECT_EQ(got.clientWidth, expected.clientWidth) << step;
  EXPECT_EQ(got.clientHeight, expected.clientHeight) << step;
  EXPECT_EQ(got.contentWidth, expected.contentWidth) << step;
  EXPECT_EQ(got.contentHeight, expected.contentHeight) << step;
}

// The worked example: frame line, raised outer and lowered inner bevel of width 1, a
// 400 x 60 banner, a 150 x 200 logo and buttons of 220 x 50, 300 x 50 and 200 x 120.
TEST(LayoutArithmetic, TheWorkedExampleStepByStep) {
  TLayoutArithmetic l;
  l.SetFrameLine(true);
  l.AddBevel(1, 0);
  l.AddBevel(1, 0);
  EXPECT_EQ(l.Inset, 2);
  // The inset counts on both sides and the frame line adds 2: 2 * 2 + 2 = 6.
  l.SetInitialSize();
  ExpectSizes(l, {6, 6, 0, 0}, "initial size");
  l.AddBanner(400, 60);
  ExpectSizes(l, {406, 66, 400, 60}, "banner");
  l.AddLogo(400, 150, 200);
  ExpectSizes(l, {406, 266, 400, 260}, "logo");
  // The column starts level with the banner's lower edge, so the first button takes it to 60 + 50
  // = 110.
  l.StartColumn(60);
  const std::int32_t bannerLeft = 2, buttonLeft = 2 + 150;
  const struct {
    std::int32_t width, height;
    Sizes after;
    std::int32_t column;
  } buttons[] = {
      {220, 50, {406, 266, 400, 260}, 110},
      {300, 50, {456, 266, 450, 260}, 160},
      {200, 120, {456, 286, 450, 280}, 280},
  };
  // The second button ends at 152 + 300 = 452, or 450 from the banner's left edge: 50 more than
  // the content had, so both widths grow by 50. The third takes the column to 160 + 120 = 280, 20
  // beyond the content height of 260, so both heights grow by 20.
  for (const auto& b : buttons) {
    l.AddButton(bannerLeft, buttonLeft, b.width, b.height);
    ExpectSizes(l, b.after, "button");
    EXPECT_EQ(l.ColumnHeight, b.column);
  }
}

TEST(LayoutArithmetic, InsetsCountBorderWidthOncePerBevelDrawn) {
  const struct {
    int bevels;
    bool frameLine;
    std::int32_t inset, initial;
  } cases[] = {
      {0, false, 0, 0}, {1, true, 5, 12}, {1, false, 5, 10}, {2, false, 10, 20}, {2, true, 10, 22},
  };
  for (const auto& c : cases) {
    TLayoutArithmetic l;
    l.SetFrameLine(c.frameLine);
    // Each bevel adds 2 + 3 = 5 to the inset. The frame line stays out of the inset and shows only
    // in the size: one bevel gives 2 * 5 + 2 = 12 with it and 10 without.
    for (int i = 0; i < c.bevels; ++i) l.AddBevel(2, 3);
    l.SetInitialSize();
    EXPECT_EQ(l.Inset, c.inset) << c.bevels;
    EXPECT_EQ(l.ClientWidth, c.initial) << c.bevels;
    EXPECT_EQ(l.ClientHeight, c.initial) << c.bevels;
  }
}

TEST(LayoutArithmetic, TheLogoAddsWidthOnlyWhenStrictlyWiderThanTheBanner) {
  const struct {
    std::int32_t banner, logo, width;
  } cases[] = {{400, 400, 400}, {400, 401, 401}, {400, 150, 400}, {0, 150, 150}};
  for (const auto& c : cases) {
    TLayoutArithmetic l;
    // Without SetInitialSize the totals start at zero, so the height is just 10 + 200.
    l.AddBanner(c.banner, 10);
    l.AddLogo(c.banner, c.logo, 200);
    EXPECT_EQ(l.ClientWidth, c.width) << c.logo;
    EXPECT_EQ(l.ClientHeight, 210) << c.logo;
  }
}

TEST(LayoutArithmetic, AColumnLowerThanTheLogoAddsNoHeightAndATallerOneReachesTheMargin) {
  TLayoutArithmetic l;
  l.AddLogo(0, 100, 200);
  l.StartColumn(0);
  // The column reaches 150, still beside the logo of 200. The next button takes it to 250, and
  // only the 50 beyond the logo are added.
  l.AddButton(0, 100, 50, 150);
  EXPECT_EQ(l.ClientHeight, 200);
  l.AddButton(0, 100, 50, 100);
  EXPECT_EQ(l.ClientHeight, 250);
  EXPECT_EQ(l.ClientWidth, 150);
}

TEST(LayoutArithmetic, ZeroSizedButtonsTakeNoRoom) {
  TLayoutArithmetic l;
  l.StartColumn(0);
  l.AddButton(0, 0, 0, 0);
  ExpectSizes(l, {0, 0, 0, 0}, "empty button");
}

TEST(LayoutArithmetic, HugeAndNegativeValuesWrapAsThirtyTwoBitIntegers) {
  TLayoutArithmetic l;
  l.SetFrameLine(true);
  // INT_MAX + 1 wraps to INT_MIN.
  l.AddBevel(INT_MAX, 1);
  EXPECT_EQ(l.Inset, INT_MIN);
  l.SetInitialSize();
  EXPECT_EQ(l.ClientWidth, 2);  // 2 * INT_MIN wraps to 0

  TLayoutArithmetic negative;
  negative.AddBevel(-3, 0);
  negative.SetInitialSize();
  EXPECT_EQ(negative.ClientWidth, -6);
  negative.AddBanner(INT_MAX, INT_MAX);
  EXPECT_EQ(negative.ClientWidth, INT_MAX - 6);
  // The widths have to be compared as they are: INT_MIN - INT_MAX wraps to 1, which would pass for
  // a wider logo.
  negative.AddLogo(INT_MAX, INT_MIN, 10);  // narrower: no width
  EXPECT_EQ(negative.ClientWidth, INT_MAX - 6);
  EXPECT_EQ(negative.ClientHeight, INT_MIN + 3);  // INT_MAX - 6 + 10 wraps
}

}  // namespace
