#pragma once
// SDL's own window surface, drawn on directly where its pixels are laid out as the drawing
// code writes them. Elsewhere (a 16-bit X display) the drawing goes to a copy in that layout,
// converted into SDL's surface at each put: drawn on directly, such a surface would be read
// as half as wide rows and written past its end.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/WindowSurface.h"

namespace backend {

class SdlSurface : public WindowSurface {
 public:
  explicit SdlSurface(SDL_Window* window) : window_(window) {}
  PixelBuffer Pixels() override;
  void Put(const Backend::Area& part) override;

 private:
  SDL_Window* window_;
  std::vector<std::uint32_t> copy_;  // empty while SDL's surface is drawn on directly
  int copyWidth_ = 0;
};

}  // namespace backend
