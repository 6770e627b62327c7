#include "platform/backend/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace backend {
namespace {

Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// The code point of the UTF-8 character at text[i], and its length; a byte that starts no
// character stands for itself.
std::pair<std::uint32_t, std::size_t> CodePointAt(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || i + length > text.size()) return {lead, 1};
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k)
    code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return {code, length};
}

// Latin-1 characters as themselves, and runs of any others as UTF-8 between the escapes that
// compound text has for it; nothing when every character is Latin-1.
std::optional<std::string> CompoundText(const std::string& utf8, std::string& latin1) {
  std::string compound;
  bool beyondLatin1 = false, inUtf8 = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [code, length] = CodePointAt(utf8, i);
    if (code <= 0xFF) {
      if (inUtf8) compound += "\x1B%@";
      inUtf8 = false;
      compound += static_cast<char>(code);
      latin1 += static_cast<char>(code);
    } else {
      if (!inUtf8) compound += "\x1B%G";
      inUtf8 = beyondLatin1 = true;
      compound.append(utf8, i, length);
    }
    i += length;
  }
  if (inUtf8) compound += "\x1B%@";
  if (!beyondLatin1) return std::nullopt;
  return compound;
}

}  // namespace

void SetTitleProperties(SDL_Window* window, const std::string& utf8) {
  Display* display = X11Display(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!display || !SDL_GetWindowWMInfo(window, &info)) return;
  const ::Window xwindow = info.info.x11.window;
  const auto bytes = [](const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
  };
  const auto length = [](const std::string& text) { return static_cast<int>(text.size()); };
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, bytes(utf8),
                  length(utf8));
  std::string latin1;
  const std::optional<std::string> compound = CompoundText(utf8, latin1);
  const std::string& name = compound ? *compound : latin1;
  XChangeProperty(display, xwindow, XA_WM_NAME,
                  compound ? XInternAtom(display, "COMPOUND_TEXT", False) : XA_STRING, 8,
                  PropModeReplace, bytes(name), length(name));
}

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
