#include "platform/backend/windows/Win32Window.h"

#include <algorithm>
#include <iterator>

namespace backend {

Win32Window::Win32Window(HWND window, WindowRole role, HWND owner)
    : window_(window),
      role_(role),
      owner_(owner),
      accessible_(std::make_shared<AccessibleLink>(AccessibleLink{window, nullptr})) {
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  RECT client;
  GetClientRect(window_, &client);
  Resize(client.right, client.bottom);
}

Win32Window::~Win32Window() {
  accessible_->content = nullptr;
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  if (icon_) DestroyIcon(icon_);
}

void Win32Window::AccessibleFocusMoved(std::size_t index) {
  NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, static_cast<LONG>(index + 1));
}

Win32Window* WindowOf(HWND window) {
  wchar_t name[16];
  if (!window || !GetClassNameW(window, name, std::size(name)) || lstrcmpW(name, kWindowClass) != 0)
    return nullptr;
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The caption comes in UTF-8; the window is a Unicode one, so every character stays.
void Win32Window::SetCaption(const std::string& text) {
  SetWindowTextW(window_, Utf8ToWide(text).c_str());
}

void Win32Window::SetBounds(int left, int top, int width, int height) {
  SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  Resize(width, height);
}

void Win32Window::SetIcon(const std::uint32_t* argb, int width, int height) {
  // The window class carries MAINICON from the program's resources; this picture is the
  // same one, decoded by the layers above, and is put on the window only where the
  // resource could not be loaded.
  if (SendMessageA(window_, WM_GETICON, ICON_BIG, 0) || GetClassLongPtrA(window_, GCLP_HICON))
    return;
  const std::vector<std::uint8_t> noMask(static_cast<std::size_t>((width + 15) / 16 * 2) * height,
                                         0);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = CreateBitmap(width, height, 1, 32, argb);
  info.hbmMask = CreateBitmap(width, height, 1, 1, noMask.data());
  if (info.hbmColor && info.hbmMask) icon_ = CreateIconIndirect(&info);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (icon_) SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
}

void Win32Window::Show() {
  // A hint never takes the focus from the window it explains.
  ShowWindow(window_, role_ == WindowRole::Tooltip ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
  if (role_ == WindowRole::Dialog) SetForegroundWindow(window_);
}

Point Win32Window::ClientOrigin() {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  return {origin.x, origin.y};
}

PixelBuffer Win32Window::Surface() {
  return {reinterpret_cast<std::uint8_t*>(drawing_.data()), width_, height_, width_ * 4};
}

void Win32Window::Present() {
  presented_ = drawing_;
  HDC dc = GetDC(window_);
  Paint(dc);
  ReleaseDC(window_, dc);
}

void Win32Window::Paint(HDC dc) const {
  if (presented_.empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // rows top-down, as the layers above draw them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, 0, 0, width_, height_, 0, 0, width_, height_, presented_.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

void Win32Window::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  drawing_.assign(static_cast<std::size_t>(width_) * height_, 0);
  // Pixels of the old size no longer fit; the layers above draw the new size at once.
  presented_.clear();
}

}  // namespace backend
