#include "DialogAnswer.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kDialogStatic = 0xFFFF;  // the message text of a message box

std::string ChildText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

BOOL CALLBACK NoteErrorSign(HWND child, LPARAM found) {
  const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
  if (icon && icon == LoadIconA(nullptr, IDI_ERROR)) *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

// Whether one of the box's pictures is the system's error sign (a shared icon, so the same
// handle wherever it shows).
bool ShowsErrorSign(HWND dialog) {
  bool found = false;
  EnumChildWindows(dialog, NoteErrorSign, reinterpret_cast<LPARAM>(&found));
  return found;
}

ShownDialog Watch(const std::string& caption) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (HWND dialog = FindWindowA("#32770", caption.c_str())) {
      ShownDialog shown{true, ChildText(dialog, kDialogStatic), ShowsErrorSign(dialog)};
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return shown;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

}  // namespace

std::future<ShownDialog> AnswerDialog(const std::string& caption) {
  return std::async(std::launch::async, Watch, caption);
}
