#pragma once
// The one seam between the platform layer and the window system. A program links exactly
// one backend (sdl/ on the Linux desktop, windows/ on Windows, headless/ in tests), which
// provides Current(). Opening files and playing sounds are the system services' own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"

namespace backend {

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

struct Point {
  int x = 0;
  int y = 0;
};

// A two-colour pointer image with a transparent rest. Rows top-down, 8 pixels a byte, the
// leftmost in the top bit; data 1 with mask 1 is black, data 0 with mask 1 white, mask 0
// transparent. The width is a multiple of 8.
struct CursorShape {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> mask;
};

class Cursor {
 public:
  virtual ~Cursor() = default;
};

enum class WindowRole {
  Main,    // the application's window, with its task-bar entry
  Dialog,  // a modal box over its owner
  // A hint over its owner: never takes the keyboard focus, and the pointer input made on it
  // goes to the owner as if the hint were not there. Placed relative to the owner's client
  // area.
  Tooltip,
};

// The longest side of a window that every backend makes (SDL refuses longer ones).
constexpr int kLargestWindowSide = 16384;

struct WindowParams {
  std::string caption;  // in the desktop's encoding (see DesktopText)
  int left = 0;
  int top = 0;
  int width = 1;  // at least 1: an X window cannot be empty
  int height = 1;
  WindowRole role = WindowRole::Main;
  std::uint32_t owner = 0;  // the owner window's id, for a Dialog or a Tooltip
  std::string text;         // what a Dialog says, as the caption, for backends that read it out
  // The screen pixels that 96 of the content's own take (see TScale): distances the window
  // system measures for the content, as the double-click box, grow with it.
  int scalePer96 = 96;
};

enum class EventKind {
  CloseRequest,  // the window system asks the window to close
  Expose,        // the window's contents were lost and must be drawn again
  MouseMove,
  MouseDown,
  MouseUp,
  // The pointer left the window without a motion outside it; x and y tell where it is now,
  // outside the window as far as the window system knows (or within its bounds, under a
  // window that covers it).
  PointerLeft,
  // The window lost the keyboard focus; the window system has ended any pointer grab.
  FocusLost,
  KeyDown,  // also each repeat while the key is held
  KeyUp,
  // A screen reader asked for the window's accessible item of that index to be pressed, or
  // to take the keyboard focus.
  AccessiblePress,
  AccessibleFocus,
  // The window went onto a monitor of another scale (scalePer96): the window system
  // suggests x and y for its top-left corner there.
  ScaleChanged,
};

enum class MouseButton { Left, Right, Middle };

enum class Key { Other, Enter, Escape, Space, Tab, Left, Right, Up, Down };

struct Event {
  EventKind kind = EventKind::Expose;
  std::uint32_t window = 0;
  int x = 0;  // client coordinates
  int y = 0;
  MouseButton button = MouseButton::Left;
  // 2 for the second press of a double-click, by Windows' rule: the same button within
  // 500 ms of the first press and inside the 4 by 4 pixel box centred on it.
  int clicks = 1;
  Key key = Key::Other;
  bool shift = false;    // a key came with Shift held
  std::size_t item = 0;  // AccessiblePress, AccessibleFocus: which item
  int scalePer96 = 96;   // ScaleChanged: the monitor's scale, in 96ths (see TScale)
};

// What a screen reader may learn of one of a window's controls that can be pressed.
struct AccessibleItem {
  std::string name;                              // in the desktop's encoding (see DesktopText)
  int left = 0, top = 0, width = 0, height = 0;  // client coordinates, in the screen's pixels
  bool focused = false;                          // it has the keyboard focus
  bool hot = false;                              // it shows as the one under the pointer does
};

// A window's pressable controls, in their order, as the layers above know them; asked for
// whenever a screen reader asks, so it is never out of date.
class AccessibleContent {
 public:
  virtual ~AccessibleContent() = default;
  virtual std::size_t ItemCount() = 0;
  virtual AccessibleItem Item(std::size_t index) = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  // Unique among the application's windows, never 0. On Windows the window handle's value
  // (handles are 32 bits wide there even in 64-bit programs), which the system services
  // hand to the Windows calls as the owner window.
  virtual std::uint32_t Id() const = 0;
  virtual void SetCaption(const std::string& text) = 0;  // as WindowParams::caption
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // 32-bit ARGB pixels, rows top-down, tightly packed.
  virtual void SetIcon(const std::uint32_t* argb, int width, int height) = 0;
  virtual void Show() = 0;
  // Where the client area's top-left corner lies on the screen.
  virtual Point ClientOrigin() = 0;
  // The surface to draw into; valid until the next SetBounds or Present.
  virtual PixelBuffer Surface() = 0;
  virtual void Present() = 0;
  // Where the window system speaks to screen readers, the window answers them from the
  // content (which outlives the window); elsewhere nothing happens.
  virtual void SetAccessibleContent(AccessibleContent* content) { static_cast<void>(content); }
  // Tells screen readers that the keyboard focus came to the content's item of that index.
  virtual void AccessibleFocusMoved(std::size_t index) { static_cast<void>(index); }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The name the window system knows the application by (X: the window class).
  virtual void SetApplicationName(const std::string& name) = 0;
  // Connects to the window system now, before its first window, where there is a connection
  // to open.
  virtual void Connect() {}
  virtual std::unique_ptr<Window> CreateWindow(const WindowParams& params) = 0;
  virtual Size ScreenSize() = 0;
  // Where windows can show, all screens together, from the top-left corner of the desktop's
  // coordinates: outside it nothing of a window is seen, so nothing there is drawn. Nothing
  // where the window system does not say, and every part of a window is drawn.
  struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  virtual std::optional<Area> DesktopArea() { return std::nullopt; }
  // The scale the desktop draws its own windows at, in 96ths (see TScale): its DPI where it
  // has one, 96 where it sets none. Values the desktop sets that are no scale count as 96,
  // said on standard error.
  virtual int DesktopScale() { return 96; }
  // Waits up to timeoutMs (negative: without limit) for the next event.
  virtual std::optional<Event> WaitEvent(int timeoutMs) = 0;
  virtual std::uint64_t TicksMs() = 0;
  // The audio device of the window system's library, where the sound service plays through
  // it; silent where the system's own calls play the sounds.
  virtual Audio& GetAudio() {
    static SilentAudio silence;
    return silence;
  }

  // The cursor resource of that name of the program's own module, where the window system
  // keeps the program's resources itself, enlarged scalePer96 / 96 times; null elsewhere,
  // and the shape is then made.
  virtual std::unique_ptr<Cursor> LoadProgramCursor(const std::string& name, int scalePer96) {
    static_cast<void>(name);
    static_cast<void>(scalePer96);
    return nullptr;
  }
  // Null when the window system cannot make the shape.
  virtual std::unique_ptr<Cursor> CreateCursor(const CursorShape& shape) = 0;
  // The window system's own arrow; lives as long as the backend.
  virtual const Cursor* ArrowCursor() = 0;
  // Shows the pointer in that shape over the application's windows; null hides it there.
  virtual void SetCursor(const Cursor* cursor) = 0;
  // Grabs the pointer for the window, so that its movements outside are reported to it with
  // outside coordinates, or ends the grab. Returns whether the window system holds the grab;
  // where it does not, leaving the window is reported as PointerLeft.
  virtual bool CapturePointer(std::uint32_t window, bool capture) = 0;
  // Whether a request to end the program from outside came and waits to be handled.
  virtual bool EndRequested() { return false; }
};

Backend& Current();

}  // namespace backend
