#include "platform/backend/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <unistd.h>

namespace backend {
namespace {

Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

}  // namespace

std::string ServerResources() {
  // Read before SDL opens its own connection, which offers no way to it without a window.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const char* resources = XResourceManagerString(display);
  std::string text = resources ? resources : "";
  XCloseDisplay(display);
  return text;
}

void SyncWithServer(SDL_Window* window) {
  if (Display* display = X11Display(window)) XSync(display, False);
}

Point PointerIn(SDL_Window* window) {
  int left = 0, top = 0;
  SDL_GetWindowPosition(window, &left, &top);
  int x = 0, y = 0;
  if (Display* display = X11Display(window)) {
    ::Window root, child;
    int windowX, windowY;
    unsigned mask;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
  } else {
    SDL_GetGlobalMouseState(&x, &y);
  }
  return {x - left, y - top};
}

void DestroyWindowAndColormap(SDL_Window* window) {
  Display* display = X11Display(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes{};
  const bool known = display && SDL_GetWindowWMInfo(window, &info) &&
                     XGetWindowAttributes(display, info.info.x11.window, &attributes);
  SDL_DestroyWindow(window);
  if (!known || attributes.colormap == None ||
      attributes.colormap == DefaultColormapOfScreen(attributes.screen))
    return;
  XFreeColormap(display, attributes.colormap);
}

std::optional<FocusHolder> CurrentInputFocus(SDL_Window* window) {
  Display* display = X11Display(window);
  if (!display) return std::nullopt;
  ::Window focus;
  int revertTo;
  XGetInputFocus(display, &focus, &revertTo);
  return FocusHolder{focus, revertTo};
}

void RestoreInputFocus(SDL_Window* window, const FocusHolder& focus) {
  if (Display* display = X11Display(window))
    XSetInputFocus(display, focus.window, focus.revertTo, CurrentTime);
}

}  // namespace backend

namespace {

// Xlib calls exit() after this returns; ending here instead keeps the program's own
// clean-up, which would wait on the lost display for ever, from running.
[[noreturn]] int OnDisplayLost(Display*) {
  static const char message[] = "discmenu: the connection to the display was lost\n";
  [[maybe_unused]] const auto written = write(2, message, sizeof message - 1);
  _exit(1);
}

XErrorHandler previousErrorHandler = nullptr;

// SDL wakes its own wait by sending an event to one of its windows over a second
// connection; when the event that woke it closes that window at once, the server may destroy
// the window before it reads the wake-up, and Xlib's default handler would end the program
// with status 1 after a clean close. Such a wake-up has nobody left to wake: it is dropped.
int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  // A later SDL that frees the colormap itself.
  if (error->error_code == BadColor && error->request_code == X_FreeColormap) return 0;
  return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

}  // namespace

namespace backend {

void EndAtOnceWhenTheDisplayIsLost() {
  XSetIOErrorHandler(OnDisplayLost);
}

void ForgiveWakeUpsOfDestroyedWindows() {
  previousErrorHandler = XSetErrorHandler(OnError);
}

}  // namespace backend
