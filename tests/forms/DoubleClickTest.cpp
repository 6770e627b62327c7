/*
 * Checks the rule that decides whether a press counts as 1 or as 2, the second of a double-click.
 * Each test gives a new DoubleClickRule presses with window, button, place and time; the rule
 * remembers between calls, so the order of the presses is what is tested.
 */
#include <gtest/gtest.h>

#include "platform/backend/DoubleClick.h"

namespace {

using backend::DoubleClickRule;
using backend::MouseButton;

struct Press {
  std::uint32_t window;
  MouseButton button;
  int x, y;
  std::uint32_t time;
};

struct Case {
  const char* name;
  Press first, second;
  int clicks;  // what the second press counts as
};

constexpr auto L = MouseButton::Left;
constexpr auto R = MouseButton::Right;

// With the first press at 50, a second one counts from 48 to 51 on either axis. Across the clock's
// wrap the unsigned difference 0x10 - 0xFFFFFF00 is 0x110, or 272 ms, well within 500. In the last
// row the true distance is 4294967295; wrapped to 32 bits it would be -1 and wrongly fall inside
// the box.
const Case kCases[] = {
    {"same place at once", {1, L, 50, 50, 1000}, {1, L, 50, 50, 1000}, 2},
    {"500 ms later", {1, L, 50, 50, 1000}, {1, L, 50, 50, 1500}, 2},
    {"501 ms later", {1, L, 50, 50, 1000}, {1, L, 50, 50, 1501}, 1},
    {"two to the left and above", {1, L, 50, 50, 0}, {1, L, 48, 48, 100}, 2},
    {"one to the right and below", {1, L, 50, 50, 0}, {1, L, 51, 51, 100}, 2},
    {"three to the left", {1, L, 50, 50, 0}, {1, L, 47, 50, 100}, 1},
    {"two to the right", {1, L, 50, 50, 0}, {1, L, 52, 50, 100}, 1},
    {"two below", {1, L, 50, 50, 0}, {1, L, 50, 52, 100}, 1},
    {"another button", {1, R, 50, 50, 0}, {1, L, 50, 50, 100}, 1},
    {"the right button twice", {1, R, 50, 50, 0}, {1, R, 50, 50, 100}, 2},
    {"another window", {1, L, 50, 50, 0}, {2, L, 50, 50, 100}, 1},
    {"across the clock's wrap", {1, L, 0, 0, 0xFFFFFF00u}, {1, L, 0, 0, 0x00000010u}, 2},
    {"far apart at the ends of the range",
     {1, L, -2147483647 - 1, 0, 0},
     {1, L, 2147483647, 0, 1},
     1},
};

TEST(DoubleClickRule, TheSecondPressCountsWithinHalfASecondAndAFourByFourBox) {
  for (const Case& c : kCases) {
    DoubleClickRule rule;
    const Press& a = c.first;
    const Press& b = c.second;
    EXPECT_EQ(rule.Press(a.window, a.button, a.x, a.y, a.time), 1) << c.name;
    EXPECT_EQ(rule.Press(b.window, b.button, b.x, b.y, b.time), c.clicks) << c.name;
  }
}

TEST(DoubleClickRule, APressThatCompletesADoubleClickStartsNone) {
  DoubleClickRule rule;
  // Braces make the four calls run from left to right, which the counts depend on.
  const int counts[] = {rule.Press(1, L, 5, 5, 0), rule.Press(1, L, 5, 5, 100),
                        rule.Press(1, L, 5, 5, 200), rule.Press(1, L, 5, 5, 300)};
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 1);
  EXPECT_EQ(counts[3], 2);
}

TEST(DoubleClickRule, TheBoxIsCentredOnTheFirstPressNotOnTheLast) {
  DoubleClickRule rule;
  rule.Press(1, L, 10, 10, 0);
  EXPECT_EQ(rule.Press(1, L, 13, 10, 100), 1);  // too far from the first: a new first press
  // 12 is one to the left of 13 but two to the right of 10, which is outside the box. So a 2 here
  // proves that the press at 13 became the new centre.
  EXPECT_EQ(rule.Press(1, L, 12, 10, 200), 2);  // within two of that one
}

TEST(DoubleClickRule, TheBoxGrowsWithTheWindowsScale) {
  // At 192 the box is eight wide, from -4 to 3; at 144 the offset 2 is still in and 3 is out.
  const struct {
    int scale, offset, clicks;
  } cases[] = {{192, 3, 2}, {192, 4, 1}, {192, -4, 2}, {192, -5, 1}, {144, 2, 2}, {144, 3, 1}};
  for (const auto& c : cases) {
    DoubleClickRule rule;
    rule.Press(1, L, 50, 50, 0, c.scale);
    EXPECT_EQ(rule.Press(1, L, 50 + c.offset, 50 + c.offset, 100, c.scale), c.clicks)
        << c.scale << " " << c.offset;
  }
}

}  // namespace
