#pragma once
// Hint windows: SDL's tooltip windows, kept from taking the keyboard focus.
#include <SDL.h>

#include <cstdint>

namespace backend {

void SetTooltipOwner(SDL_Window* tooltip, std::uint32_t owner);
// The owner's id if the window is a hint window, else 0.
std::uint32_t TooltipOwner(SDL_Window* window);
// Shows the hint; the owner keeps the keyboard focus and, if regrab, its pointer grab.
void ShowTooltip(SDL_Window* tooltip, SDL_Window* owner, bool regrab);

}  // namespace backend
