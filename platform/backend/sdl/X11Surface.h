#pragma once
// A window's pixels in the program's own memory, sent to the X server through the connection.
//
// SDL's window surface on X is a new segment of memory shared with the server. Each of its
// pages is mapped twice before the first frame shows, once in the program as it draws and once
// in the server as it reads the frame; on a virtual machine that costs tens of microseconds a
// page, which at twice the scale (four times the pages) made the first frame a third slower
// than at the scale of 1. Through the connection the server reads into memory it already
// holds, and the program's own pages may be the processor's large ones.
#include <SDL.h>

#include <cstddef>
#include <memory>

#include "platform/backend/sdl/WindowSurface.h"

namespace backend {

class X11Surface : public WindowSurface {
 public:
  // Nothing off X, or where the window's pixels are not 32 bits of x, red, green and blue.
  static std::unique_ptr<X11Surface> For(SDL_Window* window);
  ~X11Surface() override;
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  PixelBuffer Pixels() override;                 // blank when made anew
  void Put(const Backend::Area& part) override;  // through the connection

 private:
  struct Connection;
  X11Surface(SDL_Window* window, std::unique_ptr<Connection> connection);
  void Release();

  SDL_Window* window_;
  std::unique_ptr<Connection> connection_;
  void* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace backend
