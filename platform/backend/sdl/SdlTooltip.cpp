#include "platform/backend/sdl/SdlTooltip.h"

#include <cstdint>

#include "platform/backend/sdl/SdlX11.h"

namespace backend {
namespace {

constexpr const char* kOwnerKey = "discmenu.owner";

bool IsFocusChange(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  return event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
         event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

int QueuedFocusChanges() {
  SDL_Event events[64];
  int count = 0;
  const int queued = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < queued; ++i) count += IsFocusChange(events[i]);
  return count;
}

// Keeps as many focus changes as *kept says, the ones queued before, and drops the rest.
int KeepEarlierFocusChanges(void* kept, SDL_Event* event) {
  if (!IsFocusChange(*event)) return 1;
  int& left = *static_cast<int*>(kept);
  return left-- > 0;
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
  SDL_PumpEvents();
  int earlier = QueuedFocusChanges();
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
  SDL_FilterEvents(KeepEarlierFocusChanges, &earlier);
  if (regrab) SDL_CaptureMouse(SDL_TRUE);
}

}  // namespace backend
