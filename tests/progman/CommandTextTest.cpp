/*
 * Checks ParseCommandText against tables of texts: well-formed ones must give exactly the expected
 * commands and arguments, malformed ones must give no value at all. PrintTo makes the parsed
 * commands readable when a comparison fails.
 */
#include "progman/CommandText.h"

#include <gtest/gtest.h>

namespace {

using Commands = std::vector<ProgmanCommand>;

}  // namespace

// Stands outside the unnamed namespace because gtest finds it by argument-dependent lookup, which
// would not see it in there.
void PrintTo(const ProgmanCommand& c, std::ostream* os) {
  *os << c.Name << "(";
  // The brackets make empty arguments and outer spaces visible: a, nothing and c print as
  // <a><><c>.
  for (const std::string& a : c.Arguments) *os << "<" << a << ">";
  *os << ")";
}

namespace {

// Spaces around a bare argument are dropped and those inside quotes stay, so "  My Tools " gives
// "My Tools" but a quoted " Tools " keeps both. Empty parentheses mean no arguments, while a
// quoted empty string is one empty argument.
TEST(ParseCommandText, ReadsCommandsAndArguments) {
  const struct {
    std::string Text;
    Commands Expected;
  } cases[] = {
      {R"([CreateGroup("Tools")])", {{"CreateGroup", {"Tools"}}}},
      {R"([AddItem("setup.exe","Setup")])", {{"AddItem", {"setup.exe", "Setup"}}}},
      {"[CreateGroup(\"\")]", {{"CreateGroup", {""}}}},
      {"[Reload()]", {{"Reload", {}}}},
      {"[Reload( )]", {{"Reload", {}}}},
      {"[ExitProgman]", {{"ExitProgman", {}}}},
      {"[AddItem(a,,c)]", {{"AddItem", {"a", "", "c"}}}},
      {"[ShowGroup(  My Tools ,1)]", {{"ShowGroup", {"My Tools", "1"}}}},
      {"[ShowGroup(\" Tools \", 2 )]", {{"ShowGroup", {" Tools ", "2"}}}},
      {R"([AddItem("x.exe,(1)]","[t]")])", {{"AddItem", {"x.exe,(1)]", "[t]"}}}},
      {"[AddItem(C:\\a\\b.exe)]", {{"AddItem", {"C:\\a\\b.exe"}}}},
      {"[a(\"Caf\xe9\")]", {{"a", {"Caf\xe9"}}}},
      {" [CreateGroup(A)]\r\n\t[ ShowGroup ( A , 1 ) ] ",
       {{"CreateGroup", {"A"}}, {"ShowGroup", {"A", "1"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCommandText(c.Text), c.Expected) << c.Text;
}

TEST(ParseCommandText, RefusesMalformedText) {
  // The texts with a zero byte pass their length, since a std::string made from a plain literal
  // would end at that byte.
  const std::string cases[] = {
      "",
      "  \r\n",
      "CreateGroup(Tools)",
      "[CreateGroup(Tools)",
      "[CreateGroup(Tools]",
      "[CreateGroup(\"Tools)]",
      "[CreateGroup(\"Tools\"x)]",
      "[CreateGroup(To\"ols)]",
      "[CreateGroup(a(b))]",
      "[CreateGroup(a]b)]",
      "[CreateGroup(Tools)] trailing",
      "[]",
      "[()]",
      "[Create Group(a)]",
      "[Create2(a)]",
      "[[CreateGroup(a)]]",
      "[CreateGroup(a)]]",
      std::string("[CreateGroup(\"a\0b\")]", 20),
      std::string("[CreateGroup(a)]\0", 17),
      "[CreateGroup(\"a\nb\")]",
      "[CreateGroup(a\tb)]",
      "[CreateGroup(\"a\x7f\")]",
      "\x01[CreateGroup(a)]",
      "[CreateGroup(\"" + std::string(kMaxCommandTextLength, 'a') + "\")]",
  };
  for (const std::string& text : cases)
    EXPECT_EQ(ParseCommandText(text), std::nullopt) << text.substr(0, 60);
}

// Texts at the length limit that never close are refused without recursion or copies.
TEST(ParseCommandText, RefusesPathologicalTexts) {
  EXPECT_FALSE(ParseCommandText(std::string(kMaxCommandTextLength, '[')).has_value());
  // The three characters before the commas are taken off the count, so the text is exactly
  // kMaxCommandTextLength long.
  EXPECT_FALSE(ParseCommandText("[a(" + std::string(kMaxCommandTextLength - 3, ',')).has_value());
  EXPECT_FALSE(ParseCommandText("[a(\"" + std::string(kMaxCommandTextLength - 4, 'x')).has_value());
}

}  // namespace
