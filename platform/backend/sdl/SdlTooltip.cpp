#include "platform/backend/sdl/SdlTooltip.h"

#include <cstdint>

#include "platform/backend/sdl/SdlX11.h"

namespace backend {
namespace {

constexpr const char* kOwnerKey = "discmenu.owner";

int DropFocusChange(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  const Uint8 kind = event->window.event;
  return kind != SDL_WINDOWEVENT_FOCUS_GAINED && kind != SDL_WINDOWEVENT_FOCUS_LOST;
}

}  // namespace

void SetTooltipOwner(SDL_Window* tooltip, std::uint32_t owner) {
  SDL_SetWindowData(tooltip, kOwnerKey,
                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(owner)));
}

std::uint32_t TooltipOwner(SDL_Window* window) {
  if (!window) return 0;
  return static_cast<std::uint32_t>(
      reinterpret_cast<std::uintptr_t>(SDL_GetWindowData(window, kOwnerKey)));
}

void ShowTooltip(SDL_Window* tooltip, SDL_Window* owner, bool regrab) {
  const std::optional<FocusHolder> before = CurrentInputFocus(tooltip);
  SDL_ShowWindow(tooltip);
  SyncWithServer(tooltip);
  SDL_PumpEvents();
  if (!owner || SDL_GetKeyboardFocus() != tooltip) return;
  // With no window manager running SDL hands every window it shows the keyboard focus, and
  // moving the focus ends the pointer grab. Give the focus back at once to where it was and
  // take the exchange out of the queue, so that the application sees neither.
  if (before)
    RestoreInputFocus(tooltip, *before);
  else
    SDL_SetWindowInputFocus(owner);
  SyncWithServer(owner);
  SDL_PumpEvents();
  SDL_FilterEvents(DropFocusChange, nullptr);
  if (regrab) SDL_CaptureMouse(SDL_TRUE);
}

}  // namespace backend
