#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/DoubleClick.h"
#include "platform/backend/ScaleSetting.h"
#include "platform/backend/sdl/EndRequests.h"
#include "platform/backend/sdl/ScopedVariable.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlSurface.h"
#include "platform/backend/sdl/SdlTooltip.h"
#include "platform/backend/sdl/SdlX11.h"
#include "platform/backend/sdl/SurfacePages.h"
#include "platform/backend/sdl/X11Surface.h"

namespace backend {
namespace {

// Where a window keeps its scale for the input the backend measures (see WindowParams).
constexpr const char* kScaleKey = "discmenu-scale";

int ScaleOf(std::uint32_t window) {
  SDL_Window* sdl = SDL_GetWindowFromID(window);
  const void* scale = sdl ? SDL_GetWindowData(sdl, kScaleKey) : nullptr;
  return scale ? static_cast<int>(reinterpret_cast<std::intptr_t>(scale)) : 96;
}

// The desktops' own settings, in the order their toolkits take them: GTK's whole number,
// Qt's factor, then the font resolution GNOME, KDE and Xfce all put in the X resources.
int DesktopScaleSetting() {
  const char* gtk = std::getenv("GDK_SCALE");
  if (gtk && *gtk) return ReadScaleSetting("GDK_SCALE", gtk, ScaleUnit::WholeTimes);
  const char* qt = std::getenv("QT_SCALE_FACTOR");
  if (qt && *qt) return ReadScaleSetting("QT_SCALE_FACTOR", qt, ScaleUnit::Times);
  const std::string dpi = XftDpiResource(ServerResources());
  if (!dpi.empty()) return ReadScaleSetting("Xft.dpi", dpi, ScaleUnit::PixelsPerInch);
  return 96;
}

class SdlCursor : public Cursor {
 public:
  explicit SdlCursor(SDL_Cursor* cursor) : cursor_(cursor) {}
  ~SdlCursor() override {
    if (cursor_) SDL_FreeCursor(cursor_);
  }
  SDL_Cursor* Get() const { return cursor_; }

 private:
  SDL_Cursor* cursor_;
};

// The bounds of all displays together; nothing when SDL cannot say.
std::optional<Backend::Area> DisplaysArea() {
  std::optional<Backend::Area> area;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return std::nullopt;
    const Backend::Area shown{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    if (!area) area = shown;
    area = Backend::Area{std::min(area->left, shown.left), std::min(area->top, shown.top),
                         std::max(area->right, shown.right), std::max(area->bottom, shown.bottom)};
  }
  return area;
}

// The part of a window of that size that lies on the displays, in the window's coordinates:
// only that is drawn (TForm::ShownPart), so only that is put in place and sent. A window many
// screens tall keeps the rest untouched.
Backend::Area ShownPart(SDL_Window* window, int width, int height) {
  Backend::Area part{0, 0, width, height};
  const std::optional<Backend::Area> area = DisplaysArea();
  if (!area) return part;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  part.left = std::clamp(area->left - x, 0, width);
  part.right = std::clamp(area->right - x, part.left, width);
  part.top = std::clamp(area->top - y, 0, height);
  part.bottom = std::clamp(area->bottom - y, part.top, height);
  return part;
}

void PopulateShownRows(SDL_Window* window, const PixelBuffer& surface) {
  const Backend::Area part = ShownPart(window, surface.width, surface.height);
  if (part.bottom > part.top)
    PopulateSurfacePages(surface.pixels + std::size_t(part.top) * surface.stride,
                         std::size_t(part.bottom - part.top) * surface.stride);
}

class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* window, WindowRole role, std::uint32_t owner, const std::uint32_t& grab)
      : window_(window), role_(role), owner_(owner), grab_(grab) {}
  ~SdlWindow() override {
    surface_.reset();
    DestroyWindowAndColormap(window_);
    // Without a window manager nobody would give the owner its keyboard focus back.
    if (role_ != WindowRole::Dialog) return;
    if (SDL_Window* owner = SDL_GetWindowFromID(owner_)) SDL_SetWindowInputFocus(owner);
  }

  std::uint32_t Id() const override { return SDL_GetWindowID(window_); }
  void SetCaption(const std::string& utf8) override {
    SDL_SetWindowTitle(window_, utf8.c_str());
    SetTitleProperties(window_, utf8);
  }
  void SetBounds(int left, int top, int width, int height) override {
    SDL_SetWindowPosition(window_, left, top);
    SDL_SetWindowSize(window_, width, height);
  }
  void SetIcon(const std::uint32_t* argb, int width, int height) override {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  void Show() override {
    if (role_ == WindowRole::Tooltip) {
      ShowTooltip(window_, SDL_GetWindowFromID(owner_), grab_ == owner_);
      return;
    }
    SDL_ShowWindow(window_);
    // The menu takes the keys that move among its buttons, and a box the keys that dismiss
    // it, with or without a window manager.
    SDL_SetWindowInputFocus(window_);
  }
  Point ClientOrigin() override {
    Point origin;
    SDL_GetWindowPosition(window_, &origin.x, &origin.y);
    return origin;
  }
  PixelBuffer Surface() override {
    const PixelBuffer surface = Pixels();
    if (!surface.pixels) return {};
    if (surface.pixels != handedOut_.pixels || surface.width != handedOut_.width ||
        surface.height != handedOut_.height)
      PopulateShownRows(window_, surface);
    handedOut_ = surface;
    return surface;
  }
  void Present() override {
    if (!surface_) return;  // nothing was drawn
    surface_->Put(ShownPart(window_, handedOut_.width, handedOut_.height));
  }

 private:
  // The program's own on X, SDL's elsewhere.
  PixelBuffer Pixels() {
    if (!surface_) surface_ = X11Surface::For(window_);
    if (!surface_) surface_ = std::make_unique<SdlSurface>(window_);
    return surface_->Pixels();
  }

  SDL_Window* window_;
  WindowRole role_;
  std::uint32_t owner_;
  const std::uint32_t& grab_;
  std::unique_ptr<WindowSurface> surface_;
  // The surface last drawn on, whose pages are in place, and what a present shows.
  PixelBuffer handedOut_;
};

class SdlBackend : public Backend {
 public:
  SdlBackend() { NoteEndRequests(); }
  // Runs once, as the program ends. A blocking play has waited until the device played its
  // last sample, so closing the audio device would only wait for SDL's audio thread to sleep
  // off two more buffers (and ALSA two more): the program's end closes it instead. The
  // device is kept reachable until then.
  ~SdlBackend() override {
    static Audio* const endsWithTheProgram = audio_.release();
    (void)endsWithTheProgram;
    arrow_.reset();
    if (videoStarted_) QuitSubSystem(SDL_INIT_VIDEO);
  }

  void SetApplicationName(const std::string& name) override {
    // SDL names the X window class from these when a window is created.
    SDL_SetHint(SDL_HINT_APP_NAME, name.c_str());
    applicationName_ = name;
  }

  void Connect() override { StartVideo(); }

  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override {
    if (!StartVideo()) return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    int left = params.left, top = params.top;
    if (params.role == WindowRole::Main) flags |= SDL_WINDOW_BORDERLESS;
    if (params.role == WindowRole::Tooltip) {
      flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
      if (SDL_Window* owner = SDL_GetWindowFromID(params.owner)) {
        int ownerLeft = 0, ownerTop = 0;
        SDL_GetWindowPosition(owner, &ownerLeft, &ownerTop);
        left += ownerLeft;
        top += ownerTop;
      }
    }
    SDL_Window* window =
        SDL_CreateWindow(params.caption.c_str(), left, top, params.width, params.height, flags);
    if (!window) {
      std::fprintf(stderr, "discmenu: cannot create a window: %s\n", SDL_GetError());
      return nullptr;
    }
    SetTitleProperties(window, params.caption);
    if (params.role == WindowRole::Dialog && params.owner)
      if (SDL_Window* owner = SDL_GetWindowFromID(params.owner))
        SDL_SetWindowModalFor(window, owner);
    if (params.role == WindowRole::Tooltip) SetTooltipOwner(window, params.owner);
    SDL_SetWindowData(window, kScaleKey,
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(params.scalePer96)));
    return std::make_unique<SdlWindow>(window, params.role, params.owner, grab_);
  }

  Size ScreenSize() override {
    SDL_DisplayMode mode;
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
  }

  std::optional<Area> DesktopArea() override {
    if (!StartVideo()) return std::nullopt;
    return DisplaysArea();
  }

  int DesktopScale() override { return DesktopScaleSetting(); }

  std::optional<Event> WaitEvent(int timeoutMs) override {
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
      SDL_Event sdl;
      const Uint64 left = timeoutMs < 0 ? 0 : deadline - std::min(deadline, SDL_GetTicks64());
      const int got =
          timeoutMs < 0 ? SDL_WaitEvent(&sdl) : SDL_WaitEventTimeout(&sdl, static_cast<int>(left));
      if (!got) return std::nullopt;
      if (auto event = Translate(sdl)) return event;
      if (timeoutMs >= 0 && SDL_GetTicks64() >= deadline) return std::nullopt;
    }
  }

  std::uint64_t TicksMs() override { return SDL_GetTicks64(); }

  std::unique_ptr<Cursor> CreateCursor(const CursorShape& shape) override {
    if (!StartVideo()) return nullptr;
    SDL_Cursor* cursor = SDL_CreateCursor(shape.data.data(), shape.mask.data(), shape.width,
                                          shape.height, shape.hotX, shape.hotY);
    if (!cursor) return nullptr;
    return std::make_unique<SdlCursor>(cursor);
  }

  const Cursor* ArrowCursor() override {
    // Without a shape of its own an X window shows its parent's, which on a bare X server is
    // not an arrow.
    if (!arrow_ && StartVideo())
      arrow_ = std::make_unique<SdlCursor>(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    return arrow_.get();
  }

  void SetCursor(const Cursor* cursor) override {
    if (!cursor) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_Cursor* shape = static_cast<const SdlCursor*>(cursor)->Get();
    SDL_SetCursor(shape ? shape : SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
  }

  bool CapturePointer(std::uint32_t window, bool capture) override {
    grab_ = capture ? window : 0;
    if (!capture) {
      SDL_CaptureMouse(SDL_FALSE);
      return false;
    }
    // SDL grabs for the window with the keyboard focus, and a grab taken while the pointer
    // is outside the window is silently dropped: take it only where it holds.
    SDL_Window* target = SDL_GetWindowFromID(window);
    if (!target) return false;
    const Point pointer = PointerIn(target);
    int width = 0, height = 0;
    SDL_GetWindowSize(target, &width, &height);
    if (pointer.x < 0 || pointer.y < 0 || pointer.x >= width || pointer.y >= height) {
      // The pointer is already outside, and no movement of it will reach the window: tell
      // the window now, as its next movement would have.
      SDL_Event leave{};
      leave.type = SDL_WINDOWEVENT;
      leave.window.windowID = window;
      leave.window.event = SDL_WINDOWEVENT_LEAVE;
      SDL_PushEvent(&leave);
      return false;
    }
    if (SDL_GetKeyboardFocus() != target) return false;
    return SDL_CaptureMouse(SDL_TRUE) == 0;
  }

  Audio& GetAudio() override {
    if (!audio_) audio_ = CreateSdlAudio();
    return *audio_;
  }

  bool EndRequested() override { return backend::EndRequested(); }

 private:
  bool StartVideo() {
    if (videoStarted_) return true;
    if (videoFailed_) return false;  // said once
    // Without this SDL draws the window surface through an OpenGL renderer, which costs a
    // second X window, a fifth of a second and 90 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window's close request arrives as its own event; SDL_QUIT then means a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // As on Windows, a click counts even when it lands as the window takes the keyboard
    // focus. SDL on X11 drops a press read within 10 ms of a focus change: any press made
    // while the menu was busy as its window mapped, or as a hint showed (without a window
    // manager, showing a hint moves the focus there and back).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before SDL starts: it puts back the handler it found when it closes its connections,
    // which is when the last wake-ups are read.
    ForgiveWakeUpsOfDestroyedWindows();
    // Only the desktop's window systems: SDL would otherwise fall back to drivers that show
    // nothing on a machine without a display, and the menu would run unseen for ever.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    const bool started = [this] {
      // The menu takes no text, so it needs no compose sequences; yet the input method that
      // SDL opens as its video starts would have Xlib parse the locale's whole compose table
      // (thousands of lines: two thirds of the instructions of the menu's start).
      const ScopedVariable noComposeTable("XCOMPOSEFILE", "/dev/null");
      // SDL names the X window class from this as its video starts.
      std::optional<ScopedVariable> windowClass;
      if (!applicationName_.empty()) windowClass.emplace("SDL_VIDEO_X11_WMCLASS", applicationName_);
      return InitSubSystem(SDL_INIT_VIDEO);
    }();
    if (!started) {
      std::fprintf(stderr, "discmenu: cannot open the display: %s\n", SDL_GetError());
      videoFailed_ = true;
      return false;
    }
    EndAtOnceWhenTheDisplayIsLost();
    videoStarted_ = true;
    return true;
  }

  static MouseButton ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
  }

  static Key KeyOf(SDL_Keycode key) {
    switch (key) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return Key::Enter;
      case SDLK_ESCAPE:
        return Key::Escape;
      case SDLK_SPACE:
        return Key::Space;
      case SDLK_TAB:
        return Key::Tab;
      case SDLK_LEFT:
        return Key::Left;
      case SDLK_RIGHT:
        return Key::Right;
      case SDLK_UP:
        return Key::Up;
      case SDLK_DOWN:
        return Key::Down;
      default:
        return Key::Other;
    }
  }

  std::optional<Event> Translate(const SDL_Event& sdl) {
    Event event;
    switch (sdl.type) {
      case SDL_QUIT:  // a signal asked the program to end: close the main window
        event.kind = EventKind::CloseRequest;
        return event;
      case SDL_WINDOWEVENT:
        return TranslateWindowEvent(sdl.window);
      case SDL_MOUSEMOTION:
        event.kind = EventKind::MouseMove;
        event.window = sdl.motion.windowID;
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        return PassThroughTooltip(event);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
        event.window = sdl.button.windowID;
        event.x = sdl.button.x;
        event.y = sdl.button.y;
        event.button = ButtonOf(sdl.button.button);
        event = PassThroughTooltip(event);
        // SDL's own count takes a radius around the first press and counts on past two;
        // Windows takes a 4 by 4 box and starts afresh after a double-click.
        if (event.kind == EventKind::MouseDown)
          event.clicks = doubleClicks_.Press(event.window, event.button, event.x, event.y,
                                             sdl.button.timestamp, ScaleOf(event.window));
        return event;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        event.kind = sdl.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
        event.window = sdl.key.windowID;
        event.key = KeyOf(sdl.key.keysym.sym);
        event.shift = (sdl.key.keysym.mod & KMOD_SHIFT) != 0;
        return event;
      default:
        return std::nullopt;
    }
  }

  static std::optional<Event> TranslateWindowEvent(const SDL_WindowEvent& sdl) {
    Event event;
    event.window = sdl.windowID;
    SDL_Window* window = SDL_GetWindowFromID(sdl.windowID);
    const std::uint32_t owner = TooltipOwner(window);
    switch (sdl.event) {
      case SDL_WINDOWEVENT_CLOSE:
        event.kind = EventKind::CloseRequest;
        return event;
      case SDL_WINDOWEVENT_EXPOSED:
        event.kind = EventKind::Expose;
        return event;
      case SDL_WINDOWEVENT_LEAVE: {
        // Leaving a hint is leaving its owner, which lies beneath it.
        if (owner) window = SDL_GetWindowFromID(owner);
        if (!window) return std::nullopt;
        event.kind = EventKind::PointerLeft;
        event.window = SDL_GetWindowID(window);
        const Point pointer = PointerIn(window);
        event.x = pointer.x;
        event.y = pointer.y;
        return event;
      }
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (owner) return std::nullopt;
        event.kind = EventKind::FocusLost;
        return event;
      default:
        return std::nullopt;
    }
  }

  // Pointer input made on a hint goes to its owner, in the owner's coordinates.
  static Event PassThroughTooltip(Event event) {
    SDL_Window* tooltip = SDL_GetWindowFromID(event.window);
    SDL_Window* owner = SDL_GetWindowFromID(TooltipOwner(tooltip));
    if (!owner) return event;
    int tipLeft = 0, tipTop = 0, ownerLeft = 0, ownerTop = 0;
    SDL_GetWindowPosition(tooltip, &tipLeft, &tipTop);
    SDL_GetWindowPosition(owner, &ownerLeft, &ownerTop);
    event.window = SDL_GetWindowID(owner);
    event.x += tipLeft - ownerLeft;
    event.y += tipTop - ownerTop;
    return event;
  }

  std::string applicationName_;
  bool videoStarted_ = false;
  bool videoFailed_ = false;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<SdlCursor> arrow_;
  std::uint32_t grab_ = 0;  // the window that asked for the pointer grab
  DoubleClickRule doubleClicks_;
};

}  // namespace

Backend& Current() {
  static SdlBackend instance;
  return instance;
}

}  // namespace backend
