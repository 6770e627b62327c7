#pragma once
// The one seam between the platform layer and the real machine. A program links exactly
// one backend (sdl/ on the desktop, headless/ in tests), which provides Current().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace backend {

class Audio;

// A window's pixels: 32-bit XRGB, the layout cairo calls CAIRO_FORMAT_RGB24.
struct PixelBuffer {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
};

struct Size {
  int width = 0;
  int height = 0;
};

enum class WindowRole {
  Main,    // the application's window, with its task-bar entry
  Dialog,  // a modal box over its owner
};

struct WindowParams {
  std::string caption;  // UTF-8
  int left = 0;
  int top = 0;
  int width = 1;  // at least 1: an X window cannot be empty
  int height = 1;
  WindowRole role = WindowRole::Main;
  std::uint32_t owner = 0;  // the owner window's id, for a Dialog
  std::string text;         // what a Dialog says, UTF-8, for backends that read it out
};

enum class EventKind {
  CloseRequest,  // the window system asks the window to close
  Expose,        // the window's contents were lost and must be drawn again
  MouseMove,
  MouseDown,
  MouseUp,
  PointerLeft,  // the pointer left the window without a motion outside it
  FocusLost,
  KeyDown,
};

enum class MouseButton { Left, Right, Middle };

enum class Key { Other, Enter, Escape, Space };

struct Event {
  EventKind kind = EventKind::Expose;
  std::uint32_t window = 0;
  int x = 0;  // client coordinates
  int y = 0;
  MouseButton button = MouseButton::Left;
  int clicks = 1;  // 2 for the second press of a double-click
  Key key = Key::Other;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::uint32_t Id() const = 0;
  virtual void SetCaption(const std::string& utf8) = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // 32-bit ARGB pixels, rows top-down, tightly packed.
  virtual void SetIcon(const std::uint32_t* argb, int width, int height) = 0;
  virtual void Show() = 0;
  // The surface to draw into; valid until the next SetBounds or Present.
  virtual PixelBuffer Surface() = 0;
  virtual void Present() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The name the window system knows the application by (X: the window class).
  virtual void SetApplicationName(const std::string& name) = 0;
  virtual std::unique_ptr<Window> CreateWindow(const WindowParams& params) = 0;
  virtual Size ScreenSize() = 0;
  // Waits up to timeoutMs (negative: without limit) for the next event.
  virtual std::optional<Event> WaitEvent(int timeoutMs) = 0;
  virtual std::uint64_t TicksMs() = 0;
  virtual Audio& GetAudio() = 0;
  // Opens a file with the desktop's program for it; the Windows shell's result codes.
  virtual int OpenFile(const std::string& path) = 0;
};

Backend& Current();

}  // namespace backend
