#pragma once
// A window of the program on Win32: a popup without a frame, painted from a pixel buffer of
// its own, so that it can repaint itself whenever Windows asks, also inside another window's
// modal loop (a message box's).
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/windows/Win32.h"
#include "platform/backend/windows/Win32Accessible.h"

namespace backend {

// The window class of every window the backend makes.
constexpr const wchar_t* kWindowClass = L"discmenu";

class Win32Window : public Window {
 public:
  Win32Window(HWND window, WindowRole role, HWND owner);
  ~Win32Window() override;

  std::uint32_t Id() const override { return IdOf(window_); }
  void SetCaption(const std::string& text) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetIcon(const std::uint32_t* argb, int width, int height) override;
  void Show() override;
  Point ClientOrigin() override;
  PixelBuffer Surface() override;
  void Present() override;
  void SetAccessibleContent(AccessibleContent* content) override { accessible_->content = content; }
  void AccessibleFocusMoved(std::size_t index) override;

  // Draws the last presented pixels into the device context.
  void Paint(HDC dc) const;
  WindowRole Role() const { return role_; }
  // What screen readers are told of the window; its content is null where nothing was given.
  const std::shared_ptr<AccessibleLink>& Accessible() const { return accessible_; }
  HWND Owner() const { return owner_; }

 private:
  void Resize(int width, int height);

  HWND window_;
  WindowRole role_;
  HWND owner_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> drawing_;    // what the layers above draw into
  std::vector<std::uint32_t> presented_;  // what the screen shows
  HICON icon_ = nullptr;
  std::shared_ptr<AccessibleLink> accessible_;
};

// The window object behind a handle of ours; null for any other window.
Win32Window* WindowOf(HWND window);

}  // namespace backend
