/*
 * Checks the CreateGroup and AddItem command texts, which set the given values between fixed
 * brackets and quotes, byte for byte. Each row feeds both builders, so one set of values covers
 * the two texts.
 */
#include <gtest/gtest.h>

#include "launcher/ProgmanClient.h"

namespace {

// The command line comes before the title in AddItem. Quotes inside a value stay single, so a"b
// becomes "a"b", and a lone byte such as 0xE9 passes through although it is not valid UTF-8.
struct TextCase {
  const char* Label;
  std::string GroupName, CommandLine, Title;
  std::string CreateGroup, AddItem;
};

// Values go in exactly as read: nothing is trimmed, escaped, doubled or converted.
const TextCase kTextCases[] = {
    {"plain", "Tools", "setup.exe", "Setup", R"t([CreateGroup("Tools")])t",
     R"t([AddItem("setup.exe","Setup")])t"},
    {"empty", "", "", "", R"t([CreateGroup("")])t", R"t([AddItem("","")])t"},
    {"blanks kept", " My Tools ", " setup.exe /s ", " Set up ", R"t([CreateGroup(" My Tools ")])t",
     R"t([AddItem(" setup.exe /s "," Set up ")])t"},
    {"quotes", R"t(The "Best")t", R"t("C:\Pro gram\a.exe" -x)t", R"t(a"b)t",
     R"t([CreateGroup("The "Best"")])t", R"t([AddItem(""C:\Pro gram\a.exe" -x","a"b")])t"},
    {"commas and brackets", "a,b)]", "x.exe,(1)", "[t]", R"t([CreateGroup("a,b)]")])t",
     R"t([AddItem("x.exe,(1)","[t]")])t"},
    {"non-ASCII bytes", "Caf\xe9", "\xe4pp.exe", "\xc3\xa9t\xe9", "[CreateGroup(\"Caf\xe9\")]",
     "[AddItem(\"\xe4pp.exe\",\"\xc3\xa9t\xe9\")]"},
};

TEST(ProgmanTexts, ValuesAreInsertedExactlyAsRead) {
  for (const TextCase& c : kTextCases) {
    EXPECT_EQ(CreateGroupCommand(c.GroupName), c.CreateGroup) << c.Label;
    EXPECT_EQ(AddItemCommand(c.CommandLine, c.Title), c.AddItem) << c.Label;
  }
}

}  // namespace
