// The Win32 backend alone, for the end-to-end test: a main window at (100, 100), 300 by 200,
// red on its left half and blue on its right, the hand from the program's resources over
// it, and a green hint at (20, 150) of its client area, 100 by 20. Like a picture button it
// takes the pointer capture when the pointer comes in, without a button held, and ends it
// when the pointer leaves; it writes each event to standard output, one a line.
#include <cstdio>
#include <memory>

#include "platform/backend/Backend.h"

namespace {

constexpr int kWidth = 300, kHeight = 200;

void Fill(backend::Window& window, std::uint32_t left, std::uint32_t right) {
  const backend::PixelBuffer buffer = window.Surface();
  for (int y = 0; y < buffer.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(buffer.pixels + y * buffer.stride);
    for (int x = 0; x < buffer.width; ++x) row[x] = x < buffer.width / 2 ? left : right;
  }
  window.Present();
}

void Say(const char* what, const backend::Event& event) {
  std::printf("%s %d %d\n", what, event.x, event.y);
  std::fflush(stdout);
}

}  // namespace

int main() {
  backend::Backend& machine = backend::Current();
  backend::WindowParams params;
  params.caption = "Backend probe";
  params.left = 100;
  params.top = 100;
  params.width = kWidth;
  params.height = kHeight;
  const auto window = machine.CreateWindow(params);
  if (!window) return 1;
  window->Show();
  Fill(*window, 0xD02020, 0x2020D0);

  backend::WindowParams hint;
  hint.role = backend::WindowRole::Tooltip;
  hint.owner = window->Id();
  hint.left = 20;
  hint.top = 150;
  hint.width = 100;
  hint.height = 20;
  const auto tooltip = machine.CreateWindow(hint);
  if (!tooltip) return 1;
  tooltip->Show();
  Fill(*tooltip, 0x20D020, 0x20D020);

  auto hand = machine.LoadProgramCursor("FINGER", 96);
  auto handDown = machine.LoadProgramCursor("FINGERDOWN", 96);
  if (!hand || !handDown) return 1;
  machine.SetCursor(hand.get());

  // A wait that no input ends: its timer alone does, after the time asked (the clock
  // counts in steps of a few milliseconds).
  for (;;) {
    const std::uint64_t start = machine.TicksMs();
    if (machine.WaitEvent(200)) continue;
    std::printf("timer %d\n", static_cast<int>(machine.TicksMs() - start >= 190));
    break;
  }
  std::fflush(stdout);

  bool captured = false;
  const auto capture = [&](bool take) {
    captured = take;
    std::printf("held %d\n", machine.CapturePointer(take ? window->Id() : 0, take));
  };
  for (;;) {
    const auto event = machine.WaitEvent(-1);
    if (!event) continue;
    switch (event->kind) {
      case backend::EventKind::CloseRequest:
        std::puts("close");
        return 0;
      case backend::EventKind::MouseMove:
        Say("move", *event);
        if (!captured) capture(true);
        break;
      case backend::EventKind::PointerLeft:
        Say("left", *event);
        capture(false);
        break;
      case backend::EventKind::MouseDown:
        Say(event->clicks == 2 ? "down2" : "down", *event);
        machine.SetCursor(handDown.get());
        break;
      case backend::EventKind::MouseUp:
        Say("up", *event);
        machine.SetCursor(hand.get());
        break;
      case backend::EventKind::FocusLost:
        Say("focuslost", *event);
        captured = false;
        break;
      default:
        break;
    }
    std::fflush(stdout);
  }
}
