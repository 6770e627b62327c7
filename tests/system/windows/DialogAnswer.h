#pragma once
// Answers the first dialog box of a caption that shows within a few seconds, as a user would
// with its OK button, and tells what it said. Kept apart from our headers, which name things
// as <windows.h> does.
#include <future>
#include <string>

struct ShownDialog {
  bool shown = false;
  std::string text;
  bool errorIcon = false;
};

std::future<ShownDialog> AnswerDialog(const std::string& caption);
