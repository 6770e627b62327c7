// "#Install"'s two commands to the Program Manager of Windows (Wine's, in its desktop
// process): the group and the item it makes, and false where no server answers.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "launcher/ProgmanClient.h"
#include "platform/system/windows/Win32.h"

namespace {

namespace fs = std::filesystem;

fs::path ProgramsFolder() {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path)))
    return {};
  return path;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

class ProgmanOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "Wine's Program Manager needs a display";
    group_ = "discmenu test " + std::to_string(std::random_device{}());
  }
  void TearDown() override {
    std::error_code ignored;
    if (!group_.empty()) fs::remove_all(ProgramsFolder() / group_, ignored);
  }
  std::string group_;
};

TEST_F(ProgmanOnDisplay, MakesTheGroupAndTheItemAsked) {
  EXPECT_TRUE(SendProgmanCommand(CreateGroupCommand(group_)));
  EXPECT_TRUE(SendProgmanCommand(AddItemCommand("C:\\windows\\notepad.exe", "Read me")));
  EXPECT_TRUE(fs::is_regular_file(ProgramsFolder() / group_ / "Read me.lnk"))
      << (ProgramsFolder() / group_);
}

// The texts are the configuration's bytes, read by Program Manager in the ANSI code page.
TEST_F(ProgmanOnDisplay, NamesOutsideAsciiArriveAsTheirAnsiCharacters) {
  group_ += " caf\xE9";
  EXPECT_TRUE(SendProgmanCommand(CreateGroupCommand(group_)));
  EXPECT_TRUE(SendProgmanCommand(AddItemCommand("C:\\windows\\notepad.exe", "R\xE9sum\xE9")));
  // The paths convert from the same code page.
  EXPECT_TRUE(fs::is_regular_file(ProgramsFolder() / group_ / "R\xE9sum\xE9.lnk"));
}

// Unicode text arrives as its characters, in the system's code page (1252 here) where that has
// them.
TEST_F(ProgmanOnDisplay, UnicodeNamesArriveAsTheirCharacters) {
  const struct {
    std::string Group, Item;
  } cases[] = {
      {" Caf\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC", "R\xC3\xA9sum\xC3\xA9"},  // all in 1252
  };
  for (const auto& c : cases) {
    const fs::path folder = ProgramsFolder() / win32::Utf8ToWide(group_ + c.Group);
    EXPECT_TRUE(SendProgmanCommand(CreateGroupCommand(group_ + c.Group)));
    EXPECT_TRUE(SendProgmanCommand(AddItemCommand("C:\\windows\\notepad.exe", c.Item)));
    EXPECT_TRUE(fs::is_regular_file(folder / win32::Utf8ToWide(c.Item + ".lnk"))) << c.Group;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
}

// Text beyond the code page goes through the Unicode conversation. Wine's Program Manager takes
// only Latin-1 there and refuses the rest; Windows' takes any. Either the words arrive, or the
// command is refused and nothing of other words is made.
TEST_F(ProgmanOnDisplay, NamesBeyondTheCodePageArriveAsTheirWordsOrAreRefused) {
  const std::string group = group_ + " \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  const fs::path folder = ProgramsFolder() / win32::Utf8ToWide(group);
  const bool made = SendProgmanCommand(CreateGroupCommand(group));
  EXPECT_EQ(made, fs::is_directory(folder));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  for (const auto& entry : fs::directory_iterator(ProgramsFolder()))
    EXPECT_NE(entry.path().filename().wstring().rfind(win32::Utf8ToWide(group_), 0), 0u)
        << entry.path();
}

TEST_F(ProgmanOnDisplay, ACommandItDoesNotKnowIsRefused) {
  EXPECT_FALSE(SendProgmanCommand("[NoSuchCommand(\"" + group_ + "\")]"));
}

TEST(ProgmanWithoutDisplay, NoServerAnswersAndTheCommandsFail) {
  if (HasDisplay()) GTEST_SKIP() << "a display is open";
  EXPECT_FALSE(SendProgmanCommand(CreateGroupCommand("discmenu test without a server")));
  EXPECT_FALSE(SendProgmanCommand(AddItemCommand("setup.exe", "Setup")));
}

}  // namespace
