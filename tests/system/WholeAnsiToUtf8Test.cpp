#include <gtest/gtest.h>

#include "platform/system/Text.h"

namespace {

// Whole text never ends in a cut character, so an incomplete one at its end is read as
// Windows-1252 like any other byte that UTF-8 does not allow.
TEST(WholeAnsiToUtf8, KeepsOnlyCompleteUtf8) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"Tools", "Tools"},   {"Caf\xc3\xa9", "Caf\xc3\xa9"},         {"Caf\xe9", "Caf\xc3\xa9"},
      {"\xc3", "\xc3\x83"}, {"\x80 \x81", "\xe2\x82\xac \xc2\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeAnsiToUtf8(c.Text), c.Expected) << c.Text;
}

}  // namespace
