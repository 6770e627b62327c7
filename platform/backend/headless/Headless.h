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
  int left = 0, top = 0, width = 0, height = 0;
  WindowRole role = WindowRole::Main;
  std::uint32_t owner = 0;
  bool shown = false;
  bool destroyed = false;
  int presents = 0;
  std::vector<std::uint8_t> pixels;  // width * 4 bytes per row
  std::vector<std::uint32_t> icon;
  int iconWidth = 0, iconHeight = 0;
  // What the window showed at its last Present.
  std::uint32_t PixelAt(int x, int y) const;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  void SetApplicationName(const std::string& name) override { applicationName = name; }
  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override;
  Size ScreenSize() override { return screen; }
  std::optional<Event> WaitEvent(int timeoutMs) override;
  std::uint64_t TicksMs() override { return now; }
  Audio& GetAudio() override { return *audio; }
  // Records the path and answers with openResult.
  int OpenFile(const std::string& path) override {
    openedFiles.push_back(path);
    return openResult;
  }

  // For the tests.
  void PushEvent(const Event& event) { queue.push_back(event); }
  void AdvanceTime(std::uint64_t ms) { now += ms; }
  const WindowState* FindWindow(std::uint32_t id) const;
  const WindowState* LastWindow(WindowRole role) const;
  void Reset();

  std::string applicationName;
  Size screen{1024, 768};
  // Called when a wait finds no input queued, so that a test can answer a modal loop.
  std::function<void()> onIdle;
  std::vector<std::string> openedFiles;
  int openResult = 42;

 private:
  friend class HeadlessWindow;
  std::deque<Event> queue;
  std::vector<std::unique_ptr<WindowState>> windows;
  std::unique_ptr<Audio> audio;
  std::uint64_t now = 0;
};

HeadlessBackend& Instance();

}  // namespace backend::headless
