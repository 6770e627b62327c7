// TApplication.MessageBox and the error box are Windows' own message box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DialogAnswer.h"
#include "platform/forms/Application.h"

namespace {

class MessageBoxOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A skip in SetUp keeps the test's body from running.
    if (!display || !*display) GTEST_SKIP() << "a message box needs a display";
  }
};

TEST_F(MessageBoxOnDisplay, ShowsTheTextUnderTheCaptionWithTheErrorSign) {
  // Must come before the box: MessageBox blocks until the watching thread finds the box, reads it
  // and posts OK.
  auto answer = AnswerDialog("Message");
  EXPECT_EQ(Application.MessageBox("Insert disc 2 caf\xE9", "Message", MB_ICONERROR), IDOK);
  const ShownDialog shown = answer.get();
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(shown.text, "Insert disc 2 caf\xE9");
  EXPECT_TRUE(shown.errorIcon);
}

TEST_F(MessageBoxOnDisplay, TheErrorBoxIsCaptionedByTheTitle) {
  // The watcher finds the box by this caption, so the title must be set before the box shows.
  Application.Title = "Disc menu";
  auto answer = AnswerDialog("Disc menu");
  Application.ShowException("Bitmap image is not valid");
  const ShownDialog shown = answer.get();
  EXPECT_TRUE(shown.shown);
  // ShowException adds the full stop.
  EXPECT_EQ(shown.text, "Bitmap image is not valid.");
  EXPECT_TRUE(shown.errorIcon);
}

}  // namespace
