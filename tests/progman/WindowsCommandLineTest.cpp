/*
 * Checks how SplitCommandLine cuts a Windows command line into words, with the program name
 * treated apart from the arguments after it.
 */
#include "progman/WindowsCommandLine.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// In arguments, backslashes count as escapes just before a quote: a\\"b c" gives a\b c, and a\\\"b
// gives a\"b. Elsewhere they stay, as in \\server.
TEST(SplitCommandLine, FollowsTheRulesOfWindowsPrograms) {
  const struct {
    const char* Line;
    Words Expected;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"setup.exe", {"setup.exe"}},
      {"  setup.exe   /s  -q ", {"setup.exe", "/s", "-q"}},
      {"\"C:\\Program Files\\a.exe\" x", {"C:\\Program Files\\a.exe", "x"}},
      {"\"C:\\dir\\\" x", {"C:\\dir\\", "x"}},  // no escapes in the program name
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\\b \\\\server", {"p", "a\\b", "\\\\server"}},
      {"p a\\\"b", {"p", "a\"b"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p \"\"", {"p", ""}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},
      {"p \"unclosed arg", {"p", "unclosed arg"}},
      {"p\ta\tb", {"p", "a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.Line), c.Expected) << c.Line;
}

}  // namespace
