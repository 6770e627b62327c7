// The backend on Win32: the program's windows, its message loop and the pointer, through
// the system's own calls.
#include "platform/backend/windows/Win32.h"
// After windows.h, which it builds on.
#include <windowsx.h>

#include <deque>

#include "platform/backend/Backend.h"
#include "platform/backend/windows/Win32Cursor.h"
#include "platform/backend/windows/Win32Window.h"

namespace backend {
namespace {

// The DPI of the monitor the menu opens on: the primary one, on which it is centred.
// GetDpiForMonitor (Windows 8.1 and later) is looked up at run time, so that the program
// still starts on Windows 7, where the system's one DPI, which GetDeviceCaps gives, is every
// monitor's. A program the manifest does not declare aware of the DPI is told 96 by both.
int PrimaryMonitorDpi() {
  using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (HMODULE shcore = LoadLibraryA("shcore.dll")) {
    const auto call = reinterpret_cast<GetDpiForMonitorCall>(
        reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = 0, y = 0;
    const bool known = call && call(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY),
                                    kEffectiveDpi, &x, &y) == S_OK;
    FreeLibrary(shcore);
    if (known && x > 0) return static_cast<int>(x);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

class Win32Backend : public Backend {
 public:
  Win32Backend() : instance_(GetModuleHandleA(nullptr)) {}

  // Windows names a task-bar entry by its window's caption: the name has nowhere else to go.
  void SetApplicationName(const std::string&) override {}

  std::unique_ptr<Window> CreateWindow(const WindowParams& params) override {
    if (!RegisterWindowClass()) return nullptr;
    HWND owner = HandleOf(params.owner);
    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    DWORD extended = 0;
    int left = params.left, top = params.top;
    switch (params.role) {
      case WindowRole::Main:
        // The system menu gives the task-bar entry its Close and Alt+F4 its meaning.
        style |= WS_SYSMENU | WS_MINIMIZEBOX;
        extended |= WS_EX_APPWINDOW;
        owner = nullptr;
        break;
      case WindowRole::Dialog:
        style |= WS_SYSMENU;
        extended |= WS_EX_DLGMODALFRAME;
        break;
      case WindowRole::Tooltip: {
        extended |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        POINT origin{0, 0};
        if (owner) ClientToScreen(owner, &origin);
        left += origin.x;
        top += origin.y;
        break;
      }
    }
    HWND window =
        CreateWindowExW(extended, kWindowClass, Utf8ToWide(params.caption).c_str(), style, left,
                        top, params.width, params.height, owner, nullptr, instance_, nullptr);
    if (!window) return nullptr;
    return std::make_unique<Win32Window>(window, params.role, owner);
  }

  Size ScreenSize() override {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  // In 96ths: the DPI itself.
  int DesktopScale() override { return PrimaryMonitorDpi(); }

  std::optional<Event> WaitEvent(int timeoutMs) override {
    if (queue_.empty()) Pump(timeoutMs);
    if (queue_.empty()) return std::nullopt;
    const Event event = queue_.front();
    queue_.pop_front();
    return event;
  }

  std::uint64_t TicksMs() override { return GetTickCount64(); }

  std::unique_ptr<Cursor> LoadProgramCursor(const std::string& name, int scalePer96) override {
    return LoadResourceCursor(name, scalePer96);
  }

  std::unique_ptr<Cursor> CreateCursor(const CursorShape& shape) override {
    return CursorFromShape(shape);
  }

  const Cursor* ArrowCursor() override { return &arrow_; }

  void SetCursor(const Cursor* cursor) override {
    cursor_ = cursor ? static_cast<const Win32Cursor*>(cursor)->Get() : nullptr;
    ::SetCursor(cursor_);
  }

  bool CapturePointer(std::uint32_t id, bool capture) override {
    if (!capture) {
      releasing_ = true;
      ReleaseCapture();
      releasing_ = false;
      return false;
    }
    HWND window = HandleOf(id);
    if (!WindowOf(window)) return false;
    SetCapture(window);
    if (GetCapture() != window) return false;
    // Without a button held the capture brings no movements from outside the window: its
    // leaving is told by the tracking that every movement inside renews.
    if (!PointerInside(window)) Post(PointerLeft(window));
    const bool held =
        GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
    return held;
  }

  void Post(const Event& event) {
    queue_.push_back(event);
    // A message another thread or program sent is handled inside GetMessage, which returns
    // only for a posted one: a posted no-op brings the loop round to the event.
    if (InSendMessage()) PostMessageA(nullptr, WM_NULL, 0, 0);
  }
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool RegisterWindowClass() {
    if (registered_) return true;
    // A Unicode class: the caption keeps characters beyond the system's code page.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Windows' own rule tells double-clicks: the second press comes as WM_LBUTTONDBLCLK.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconA(instance_, "MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageA(instance_, "MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.lpszClassName = kWindowClass;
    registered_ = RegisterClassExW(&windowClass) != 0;
    return registered_;
  }

  // Dispatches messages until one gave an event or the time is up; the time is a one-shot
  // timer of the thread's own.
  void Pump(int timeoutMs) {
    MSG message;
    if (timeoutMs == 0) {
      while (queue_.empty() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) Dispatch(message);
      return;
    }
    const UINT_PTR timer =
        timeoutMs > 0 ? SetTimer(nullptr, 0, static_cast<UINT>(timeoutMs), nullptr) : 0;
    while (queue_.empty()) {
      const BOOL got = GetMessageA(&message, nullptr, 0, 0);
      if (got <= 0) {
        // WM_QUIT: something asked the program to end, as a signal does on Linux.
        Post(Event{EventKind::CloseRequest});
        break;
      }
      if (message.message == WM_TIMER && !message.hwnd && message.wParam == timer) break;
      Dispatch(message);
    }
    if (timer) KillTimer(nullptr, timer);
  }

  static void Dispatch(const MSG& message) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  static bool PointerInside(HWND window) {
    POINT pointer;
    GetCursorPos(&pointer);
    RECT bounds;
    GetWindowRect(window, &bounds);
    return PtInRect(&bounds, pointer) && WindowFromPoint(pointer) == window;
  }

  static Event PointerLeft(HWND window) {
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    Event event;
    event.kind = EventKind::PointerLeft;
    event.window = IdOf(window);
    event.x = pointer.x;
    event.y = pointer.y;
    return event;
  }

  static Event Pointer(HWND window, EventKind kind, LPARAM lParam) {
    Event event;
    event.kind = kind;
    event.window = IdOf(window);
    // Signed: with a button held, movements outside the window come with outside places.
    event.x = GET_X_LPARAM(lParam);
    event.y = GET_Y_LPARAM(lParam);
    return event;
  }

  static Key KeyOf(WPARAM key) {
    switch (key) {
      case VK_RETURN:
        return Key::Enter;
      case VK_ESCAPE:
        return Key::Escape;
      case VK_SPACE:
        return Key::Space;
      case VK_TAB:
        return Key::Tab;
      case VK_LEFT:
        return Key::Left;
      case VK_RIGHT:
        return Key::Right;
      case VK_UP:
        return Key::Up;
      case VK_DOWN:
        return Key::Down;
      default:
        return Key::Other;
    }
  }

  void Track(HWND window) {
    if (tracking_ == window) return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    if (TrackMouseEvent(&track)) tracking_ = window;
  }

  LRESULT Button(HWND window, LPARAM lParam, bool press, MouseButton button, int clicks) {
    Event event = Pointer(window, press ? EventKind::MouseDown : EventKind::MouseUp, lParam);
    event.button = button;
    event.clicks = clicks;
    Post(event);
    return 0;
  }

  HINSTANCE instance_;
  bool registered_ = false;
  std::deque<Event> queue_;
  Win32Cursor arrow_{LoadCursorA(nullptr, IDC_ARROW), false};
  HCURSOR cursor_ = LoadCursorA(nullptr, IDC_ARROW);
  HWND tracking_ = nullptr;  // the window whose leaving Windows will tell
  bool releasing_ = false;   // the capture ends because we asked
};

Win32Backend& Instance() {
  static Win32Backend instance;
  return instance;
}

LRESULT CALLBACK Win32Backend::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  return Instance().Handle(window, message, wParam, lParam);
}

LRESULT Win32Backend::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Window* self = WindowOf(window);
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  const bool tooltip = self->Role() == WindowRole::Tooltip;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      self->Paint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the pixels cover the whole window
    case WM_NCHITTEST:
      // Pointer input on a hint goes to the window beneath it, as if the hint were not there.
      if (tooltip) return HTTRANSPARENT;
      break;
    case WM_MOUSEACTIVATE:
      if (tooltip) return MA_NOACTIVATE;
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) break;
      ::SetCursor(cursor_);
      return TRUE;
    case WM_MOUSEMOVE:
      Track(window);
      Post(Pointer(window, EventKind::MouseMove, lParam));
      return 0;
    case WM_MOUSELEAVE:
      if (tracking_ == window) tracking_ = nullptr;
      Post(PointerLeft(window));
      return 0;
    case WM_LBUTTONDOWN:
      return Button(window, lParam, true, MouseButton::Left, 1);
    case WM_LBUTTONDBLCLK:
      return Button(window, lParam, true, MouseButton::Left, 2);
    case WM_LBUTTONUP:
      return Button(window, lParam, false, MouseButton::Left, 1);
    case WM_RBUTTONDOWN:
      return Button(window, lParam, true, MouseButton::Right, 1);
    case WM_RBUTTONDBLCLK:
      return Button(window, lParam, true, MouseButton::Right, 2);
    case WM_RBUTTONUP:
      return Button(window, lParam, false, MouseButton::Right, 1);
    case WM_MBUTTONDOWN:
      return Button(window, lParam, true, MouseButton::Middle, 1);
    case WM_MBUTTONDBLCLK:
      return Button(window, lParam, true, MouseButton::Middle, 2);
    case WM_MBUTTONUP:
      return Button(window, lParam, false, MouseButton::Middle, 1);
    case WM_CAPTURECHANGED:
      // Taken by another window or by the system: the holder must learn that it lost it.
      if (!releasing_ && reinterpret_cast<HWND>(lParam) != window)
        Post(Event{EventKind::FocusLost, IdOf(window)});
      return 0;
    case WM_ENABLE:
      // A modal box disables its owner before it shows: the box takes the pointer whether
      // or not the window was active, and before any leaving the box brings is told.
      if (!wParam) Post(Event{EventKind::FocusLost, IdOf(window)});
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) Post(Event{EventKind::FocusLost, IdOf(window)});
      break;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      Event event{message == WM_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, IdOf(window)};
      event.key = KeyOf(wParam);
      event.shift = GetKeyState(VK_SHIFT) < 0;
      Post(event);
      return 0;
    }
    case WM_GETOBJECT:
      // Screen readers ask for the client area; the system answers for the rest.
      if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) &&
          self->Accessible()->content)
        return AnswerGetObject(self->Accessible(), wParam);
      break;
    case kAccessiblePressMessage:
    case kAccessibleFocusMessage: {
      Event event{message == kAccessiblePressMessage ? EventKind::AccessiblePress
                                                     : EventKind::AccessibleFocus,
                  IdOf(window)};
      event.item = static_cast<std::size_t>(wParam);
      Post(event);
      return 0;
    }
    case WM_DPICHANGED: {
      // Moved onto a monitor of another DPI: the layers above draw the menu at its scale,
      // at the place Windows suggests, and size the window to it themselves.
      if (self->Role() != WindowRole::Main) break;
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      Event event{EventKind::ScaleChanged, IdOf(window)};
      event.scalePer96 = LOWORD(wParam);
      event.x = suggested->left;
      event.y = suggested->top;
      Post(event);
      return 0;
    }
    case WM_CLOSE:
      // Alt+F4 and the task bar's Close come here: the form decides.
      Post(Event{EventKind::CloseRequest, IdOf(window)});
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Backend& Current() {
  return Instance();
}

}  // namespace backend
