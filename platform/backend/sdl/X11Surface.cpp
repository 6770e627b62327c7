#include "platform/backend/sdl/X11Surface.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <sys/mman.h>

#include <cstdint>

#include "platform/backend/sdl/SurfacePages.h"

namespace backend {

struct X11Surface::Connection {
  Display* display;
  ::Window window;
  Visual* visual;
  int depth;
  GC gc;
  XImage* image = nullptr;  // over the surface's pixels, which it does not own
};

namespace {

// The layout the drawing code writes: a 32-bit word a pixel, blue in its lowest byte, in the
// processor's own byte order. SDL takes a direct-colour visual where there is one, with a
// colormap that passes each channel through as it is.
bool DrawsAsIs(Display* display, Visual* visual, int depth) {
  if ((visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return false;
  XImage* probe = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, 1, 1, 32, 0);
  if (!probe) return false;
  const bool words = probe->bits_per_pixel == 32;
  XDestroyImage(probe);
  return words;
}

}  // namespace

std::unique_ptr<X11Surface> X11Surface::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
      !DrawsAsIs(display, attributes.visual, attributes.depth))
    return nullptr;
  auto connection = std::make_unique<Connection>(
      Connection{display, info.info.x11.window, attributes.visual, attributes.depth,
                 XCreateGC(display, info.info.x11.window, 0, nullptr)});
  return std::unique_ptr<X11Surface>(new X11Surface(window, std::move(connection)));
}

X11Surface::X11Surface(SDL_Window* window, std::unique_ptr<Connection> connection)
    : window_(window), connection_(std::move(connection)) {}

X11Surface::~X11Surface() {
  Release();
  // A window that outlives SDL's video (a form still open as the program ends) finds the
  // connection closed, and its graphics context gone with it.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info)) XFreeGC(connection_->display, connection_->gc);
}

PixelBuffer X11Surface::Pixels() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (!pixels_ || width != width_ || height != height_) {
    Release();
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    void* pixels = width > 0 && height > 0 ? MapSurfacePages(bytes) : nullptr;
    if (!pixels) return {};
    XImage* image =
        XCreateImage(connection_->display, connection_->visual, connection_->depth, ZPixmap, 0,
                     static_cast<char*>(pixels), width, height, 32, width * 4);
    if (!image) {
      munmap(pixels, bytes);
      return {};
    }
    image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    connection_->image = image;
    pixels_ = pixels;
    bytes_ = bytes;
    width_ = width;
    height_ = height;
  }
  return {static_cast<std::uint8_t*>(pixels_), width_, height_, width_ * 4};
}

void X11Surface::Put(const Backend::Area& part) {
  if (!connection_->image || part.right <= part.left || part.bottom <= part.top) return;
  XPutImage(connection_->display, connection_->window, connection_->gc, connection_->image,
            part.left, part.top, part.left, part.top, part.right - part.left,
            part.bottom - part.top);
  XSync(connection_->display, False);
}

void X11Surface::Release() {
  if (connection_->image) {
    connection_->image->data = nullptr;
    XDestroyImage(connection_->image);
    connection_->image = nullptr;
  }
  if (pixels_) munmap(pixels_, bytes_);
  pixels_ = nullptr;
}

}  // namespace backend
