/*
 * Pins down two ways of writing text into a desktop entry: EscapeDesktopValue for a plain value,
 * which may refuse its input, and QuoteExecArgument for one argument of a command, which always
 * gives a string here.
 */
#include "progman/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

// Just the outermost spaces become \s, so " a b " gives \sa b\s, and a lone space gives one \s.
// Control characters and bytes that are not UTF-8 give no value.
TEST(EscapeDesktopValue, EscapesWhatReadersWouldChange) {
  const struct {
    std::string Text;
    std::optional<std::string> Expected;
  } cases[] = {
      {"Tools", "Tools"},
      {"a\\b", "a\\\\b"},
      {" a b ", "\\sa b\\s"},
      {" ", "\\s"},
      {"%f =x; #y [z]", "%f =x; #y [z]"},
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},
      {"a\nName=b", std::nullopt},
      {"a\tb", std::nullopt},
      {"a\rb", std::nullopt},
      {"a\x7f", std::nullopt},
      {"a\xc2\x85", std::nullopt},  // NEL, a C1 control
      {"Caf\xe9", std::nullopt},    // not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeDesktopValue(c.Text), c.Expected) << c.Text;
}

// Quoting and percent doubling are independent: %f becomes %%f without quotes, and "100% sure"
// gets both. An empty argument must become a pair of quotes or it would vanish from the command.
TEST(QuoteExecArgument, QuotesReservedCharactersAndDoublesPercent) {
  const struct {
    const char* Argument;
    const char* Expected;
  } cases[] = {
      {"/usr/bin/prog", "/usr/bin/prog"},
      {"-x=1", "-x=1"},
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"%f", "%%f"},
      {"100% sure", "\"100%% sure\""},
      {"a\"b", "\"a\\\"b\""},
      {"$HOME", "\"\\$HOME\""},
      {"`x`", "\"\\`x\\`\""},
      {"a\\b", "\"a\\\\b\""},
      {"it's", "\"it's\""},
      {"a;b|c&d", "\"a;b|c&d\""},
      {"(x)", "\"(x)\""},
      {"~/x", "\"~/x\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteExecArgument(c.Argument), c.Expected) << c.Argument;
}

}  // namespace
