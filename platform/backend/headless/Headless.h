#pragma once
// The backend of the in-process tests: windows are pixel buffers in memory, input is what
// the test queues, and time passes only when something waits.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace backend::headless {

struct WindowState {
  std::uint32_t id = 0;
  std::string caption;
  std::string text;
  int left = 0, top = 0, width = 0, height = 0;  // on the screen
  WindowRole role = WindowRole::Main;
  std::uint32_t owner = 0;
  int scalePer96 = 96;
  bool shown = false;
  bool destroyed = false;
  int presents = 0;
  std::vector<std::uint8_t> pixels;  // width * 4 bytes per row
  std::vector<std::uint32_t> icon;
  int iconWidth = 0, iconHeight = 0;
  // What the window showed at its last Present.
  std::uint32_t PixelAt(int x, int y) const;
};

struct HeadlessCursor : Cursor {
  explicit HeadlessCursor(CursorShape s) : shape(std::move(s)) {}
  CursorShape shape;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  void SetApplicationName(const std::string& name) override { applicationName = name; }
  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override;
  Size ScreenSize() override { return screen; }
  int DesktopScale() override { return desktopScale; }
  std::optional<Event> WaitEvent(int timeoutMs) override;
  std::uint64_t TicksMs() override { return now_; }
  Audio& GetAudio() override { return *audio_; }
  std::unique_ptr<Cursor> CreateCursor(const CursorShape& shape) override;
  const Cursor* ArrowCursor() override { return &arrow; }
  void SetCursor(const Cursor* cursor) override { cursorInForce = cursor; }
  bool CapturePointer(std::uint32_t window, bool capture) override {
    captureWindow = capture ? window : 0;
    return true;
  }

  // For the tests.
  void PushEvent(const Event& event) { queue_.push_back(event); }
  void AdvanceTime(std::uint64_t ms) { now_ += ms; }
  const WindowState* FindWindow(std::uint32_t id) const;
  const WindowState* LastWindow(WindowRole role) const;
  void Reset();

  std::string applicationName;
  Size screen{1024, 768};
  int desktopScale = 96;
  // Called when a wait finds no input queued, so that a test can answer a modal loop.
  std::function<void()> onIdle;
  // The shape shown over the application's windows; null when the pointer is hidden.
  const Cursor* cursorInForce = nullptr;
  std::uint32_t captureWindow = 0;  // the window holding the pointer grab
  bool refuseCursors = false;       // make no pointer shapes, as SDL's dummy driver
  HeadlessCursor arrow{CursorShape{}};

 private:
  friend class HeadlessWindow;
  std::deque<Event> queue_;
  std::vector<std::unique_ptr<WindowState>> windows_;
  std::unique_ptr<Audio> audio_;
  std::uint64_t now_ = 0;
};

HeadlessBackend& Instance();

}  // namespace backend::headless
