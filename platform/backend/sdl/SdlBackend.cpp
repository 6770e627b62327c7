#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/system/DesktopOpen.h"

namespace backend {
namespace {

class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* window, WindowRole role) : window_(window), role_(role) {}
  ~SdlWindow() override { SDL_DestroyWindow(window_); }

  std::uint32_t Id() const override { return SDL_GetWindowID(window_); }
  void SetCaption(const std::string& utf8) override { SDL_SetWindowTitle(window_, utf8.c_str()); }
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
    SDL_ShowWindow(window_);
    // A box must take the keys that dismiss it, with or without a window manager.
    if (role_ == WindowRole::Dialog) SDL_SetWindowInputFocus(window_);
  }
  PixelBuffer Surface() override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return {};
    return {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
  }
  void Present() override { SDL_UpdateWindowSurface(window_); }

 private:
  SDL_Window* window_;
  WindowRole role_;
};

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override {
    audio_.reset();
    if (videoStarted_) SDL_Quit();
  }

  void SetApplicationName(const std::string& name) override {
    // SDL names the X window class from these when a window is created.
    SDL_SetHint(SDL_HINT_APP_NAME, name.c_str());
    setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 1);
  }

  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override {
    if (!StartVideo()) return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (params.role == WindowRole::Main) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(params.caption.c_str(), params.left, params.top,
                                          params.width, params.height, flags);
    if (!window) {
      std::fprintf(stderr, "discmenu: cannot create a window: %s\n", SDL_GetError());
      return nullptr;
    }
    if (params.role == WindowRole::Dialog && params.owner)
      if (SDL_Window* owner = SDL_GetWindowFromID(params.owner))
        SDL_SetWindowModalFor(window, owner);
    return std::make_unique<SdlWindow>(window, params.role);
  }

  Size ScreenSize() override {
    SDL_DisplayMode mode;
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
  }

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

  Audio& GetAudio() override {
    if (!audio_) audio_ = CreateSdlAudio();
    return *audio_;
  }

  int OpenFile(const std::string& path) override { return OpenWithDesktop(path); }

 private:
  bool StartVideo() {
    if (videoStarted_) return true;
    // Without this SDL draws the window surface through an OpenGL renderer, which costs a
    // second X window, a fifth of a second and 90 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "500");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window's close request arrives as its own event; SDL_QUIT then means a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "discmenu: cannot open the display: %s\n", SDL_GetError());
      return false;
    }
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
      default:
        return Key::Other;
    }
  }

  static std::optional<Event> Translate(const SDL_Event& sdl) {
    Event event;
    switch (sdl.type) {
      case SDL_QUIT:  // a signal asked the program to end: close the main window
        event.kind = EventKind::CloseRequest;
        return event;
      case SDL_WINDOWEVENT:
        event.window = sdl.window.windowID;
        switch (sdl.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            event.kind = EventKind::CloseRequest;
            return event;
          case SDL_WINDOWEVENT_EXPOSED:
            event.kind = EventKind::Expose;
            return event;
          case SDL_WINDOWEVENT_LEAVE:
            event.kind = EventKind::PointerLeft;
            return event;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            event.kind = EventKind::FocusLost;
            return event;
          default:
            return std::nullopt;
        }
      case SDL_MOUSEMOTION:
        event.kind = EventKind::MouseMove;
        event.window = sdl.motion.windowID;
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        return event;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
        event.window = sdl.button.windowID;
        event.x = sdl.button.x;
        event.y = sdl.button.y;
        event.button = ButtonOf(sdl.button.button);
        event.clicks = sdl.button.clicks;
        return event;
      case SDL_KEYDOWN:
        event.kind = EventKind::KeyDown;
        event.window = sdl.key.windowID;
        event.key = KeyOf(sdl.key.keysym.sym);
        return event;
      default:
        return std::nullopt;
    }
  }

  bool videoStarted_ = false;
  std::unique_ptr<Audio> audio_;
};

}  // namespace

Backend& Current() {
  static SdlBackend instance;
  return instance;
}

}  // namespace backend
