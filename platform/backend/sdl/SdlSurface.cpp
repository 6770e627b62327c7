/*
 * Lends out a window's pixels for drawing, then shows a part of them; Pixels comes first, since it
 * settles by the surface's format whether Put has a copy to convert.
 */
#include "platform/backend/sdl/SdlSurface.h"

namespace backend {
namespace {

constexpr Uint32 kDrawnLayout = SDL_PIXELFORMAT_RGB888;  // x, red, green, blue in a 32-bit word

// The two layouts differ only in the top byte, unused in one and alpha in the other.
bool DrawnAsIs(const SDL_Surface& surface) {
  return surface.format->format == kDrawnLayout ||
         surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

PixelBuffer SdlSurface::Pixels() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return {};
  if (DrawnAsIs(*surface)) {
    // An empty copy tells Put to skip the conversion.
    copy_.clear();
    return {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
  }
  const std::size_t size = std::size_t(surface->w) * std::size_t(surface->h);
  // The width counts too: 200 by 100 turned 100 by 200 keeps the size but not the rows.
  if (copy_.size() != size || copyWidth_ != surface->w) copy_.assign(size, 0);
  copyWidth_ = surface->w;
  return {reinterpret_cast<std::uint8_t*>(copy_.data()), surface->w, surface->h, surface->w * 4};
}

void SdlSurface::Put(const Backend::Area& part) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || part.right <= part.left || part.bottom <= part.top) return;
  const SDL_Rect rect{part.left, part.top, part.right - part.left, part.bottom - part.top};
  // A copy made before a resize no longer matches the surface's rows, so it is not converted.
  if (!copy_.empty() && copyWidth_ == surface->w &&
      copy_.size() == std::size_t(surface->w) * std::size_t(surface->h)) {
    const std::uint32_t* from = copy_.data() + std::size_t(rect.y) * surface->w + rect.x;
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(rect.y) * surface->pitch +
               std::size_t(rect.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(rect.w, rect.h, kDrawnLayout, from, surface->w * 4, surface->format->format,
                      to, surface->pitch);
  }
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

}  // namespace backend
