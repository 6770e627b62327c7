/*
 * Runs action texts through PerformAction: a first word starting with # is a command that closes
 * the window, shows a message or installs program items, and other text goes to the shell as a
 * path in the program folder. The fixture replaces the shell opener and the close handler with
 * recorders and answers message boxes from the headless backend's idle hook. The install test adds
 * a private bus with a test program manager. The main window and the opener are global, so they
 * are set up before each test and put back after it.
 */
#include "launcher/Actions.h"

#include <gtest/gtest.h>

#include "launcher/MainWindow.h"
#include "launcher/ProgramFolder.h"
#include "platform/backend/headless/Headless.h"
#include "platform/forms/Application.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/linux/DesktopOpen.h"
#include "platform/system/linux/ShellOpener.h"
#include "tests/support/linux/PrivateBus.h"
#include "tests/support/linux/TestProgman.h"

namespace {

using backend::WindowRole;
using backend::headless::Instance;

// The text is changed in place: the word moves out, one delimiter is dropped and the rest stays. A
// second blank therefore remains in the rest, and a leading blank gives an empty word.
TEST(SplitFirstWord, CutsAtTheFirstDelimiterOnly) {
  const struct {
    const char *text, *word, *rest;
  } cases[] = {
      {"#Close now", "#Close", "now"},
      {"#MessageBox  word", "#MessageBox", " word"},
      {"#Install", "#Install", ""},
      {"#Install ", "#Install", ""},
      {"#Close\tmore", "#Close\tmore", ""},
      {" #Close", "", "#Close"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // The stale value shows that the word is overwritten even when the text is empty.
    std::string text = c.text, word = "stale";
    SplitFirstWord(text, ' ', word);
    EXPECT_EQ(word, c.word) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

class PerformActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Instance().Reset();
    ShellOpener() = [this](const std::string& path) {
      openedFiles.push_back(path);
      return openResult;
    };
    MainWindow = new TMainWindow(&Application);
    MainWindow->OnClose = [this](TObject*, TCloseAction&) { ++closes; };
  }
  void TearDown() override {
    delete MainWindow;
    MainWindow = nullptr;
    // The recorder holds a pointer to this fixture and must not outlive it.
    ShellOpener() = OpenWithDesktop;
  }

  // Runs the action, answering a message box with Enter and keeping what it said.
  bool Perform(const std::string& action) {
    // Set before the action runs, because a message box returns only once it is answered, so the
    // key has to come from inside its wait.
    Instance().onIdle = [this] {
      const auto* box = Instance().LastWindow(WindowRole::Dialog);
      // Idle calls also come with no box open or after it has closed. Those must neither record a
      // box again nor send another key.
      if (!box || box->destroyed) return;
      boxes.push_back({box->caption, box->text});
      backend::Event enter;
      enter.kind = backend::EventKind::KeyDown;
      enter.key = backend::Key::Enter;
      enter.window = box->id;
      Instance().PushEvent(enter);
    };
    return PerformAction(action);
  }

  int closes = 0;
  std::vector<std::pair<std::string, std::string>> boxes;
  std::vector<std::string> openedFiles;  // what the shell was handed
  int openResult = kShellOpened;
};

TEST_F(PerformActionTest, PlainPathsGoToTheShellJoinedToTheProgramFolderUnchanged) {
  const std::string folder = ProgramFolder();
  const std::string longName(10000, 'x');
  // The limit of 255 covers folder and name together, so a long folder leaves less room for the
  // name. A blank before # makes the text a path, since a command must start at the first
  // character.
  const struct {
    std::string action;
    std::string handed;  // before the Windows-name resolution
  } cases[] = {
      {"readme.txt", folder + "readme.txt"},
      {"setup.exe /s", folder + "setup.exe /s"},
      {" #Close", folder + " #Close"},
      {"", folder},  // the program folder itself
      {"a;b $(touch x)\nc", folder + "a;b $(touch x)\nc"},
      {longName, (folder + longName).substr(0, 255)},
      {std::string(3, '\0'), folder},  // the shell's C string ends at the first NUL
  };
  for (const auto& c : cases) {
    openedFiles.clear();
    EXPECT_TRUE(Perform(c.action)) << c.action;
    ASSERT_EQ(openedFiles.size(), 1u) << c.action;
    EXPECT_EQ(openedFiles[0], ResolveWindowsPath(c.handed)) << c.action;
  }
  EXPECT_EQ(closes, 0);
}

TEST_F(PerformActionTest, APathIsOpenedExactlyWhenTheShellAnswersAbove32) {
  // In the ShellExecute convention values up to 32 are errors, so 32 and 33 stand on either side
  // of the limit.
  for (const int answer : {2, 31, 32}) {
    openResult = answer;
    EXPECT_FALSE(Perform("missing.txt")) << answer;
  }
  openResult = 33;
  EXPECT_TRUE(Perform("missing.txt"));
}

TEST_F(PerformActionTest, CommandsAreWholeFirstWordsWithoutRegardToCase) {
  const struct {
    const char* action;
    bool result;
    int closes;
  } cases[] = {
      {"#Close", true, 1},    {"#close", true, 1},   {"#CLOSE now", true, 1},
      {"#Closed", false, 0},  {"# Close", false, 0}, {"#Close\tnow", false, 0},
      {"#Unknown", false, 0}, {"#", false, 0},
  };
  for (const auto& c : cases) {
    closes = 0;
    EXPECT_EQ(Perform(c.action), c.result) << c.action;
    EXPECT_EQ(closes, c.closes) << c.action;
  }
  // An unknown command just fails; it is not tried as a file name.
  EXPECT_TRUE(openedFiles.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PerformActionTest, MessageBoxShowsTheRestCutTo255UnderTheCaptionMessage) {
  const std::string longText(300, 'm');
  const struct {
    std::string action, shown;
  } cases[] = {
      {"#MessageBox Hello, world", "Hello, world"},
      {"#messagebox", ""},
      {"#MessageBox  word", " word"},
      {"#MessageBox " + longText, longText.substr(0, 255)},
  };
  // The limit applies to the text after the command word and its blank, so 300 letters come out as
  // 255.
  for (const auto& c : cases) {
    boxes.clear();
    EXPECT_TRUE(Perform(c.action)) << c.action;
    ASSERT_EQ(boxes.size(), 1u) << c.action;
    EXPECT_EQ(boxes[0].first, "Message");
    EXPECT_EQ(boxes[0].second, c.shown);
  }
}

TEST_F(PerformActionTest, InstallSendsBothCommandsAndSucceedsOnlyWhenBothAreAccepted) {
  // No discmenu.cfg beside the test program: the section is missing and all three values
  // are empty, yet both texts are sent.
  const struct {
    TestProgman::Answer answer;
    bool result;
  } cases[] = {{TestProgman::Answer::Accept, true}, {TestProgman::Answer::Refuse, false}};
  for (const auto& c : cases) {
    // The bus must exist before the program manager joins it. Both are made anew for each case, so
    // the calls count from zero.
    PrivateBus bus;
    TestProgman progman(c.answer);
    // The word after #Install does not reach the texts: the group name stays empty.
    EXPECT_EQ(Perform("#Install Tools"), c.result);
    const auto calls = progman.Calls();
    // Two calls are expected from the refusing manager too, so a refused first command does not
    // hold back the second.
    ASSERT_EQ(calls.size(), 2u);
    const std::string group(calls[0].Data.begin(), calls[0].Data.end());
    const std::string item(calls[1].Data.begin(), calls[1].Data.end());
    // Each text travels with its closing NUL, which is part of the data.
    EXPECT_EQ(group, std::string("[CreateGroup(\"\")]") + '\0');
    EXPECT_EQ(item, std::string("[AddItem(\"\",\"\")]") + '\0');
  }
  // With no program manager on the bus, the action reports failure.
  PrivateBus nobodyServing;
  EXPECT_FALSE(Perform("#Install"));
}

}  // namespace
