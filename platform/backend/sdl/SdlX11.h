#pragma once
// The few things the backend asks of X directly, where SDL offers no exact way.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/backend/Backend.h"

namespace backend {

// Waits until the X server has handled every request sent so far, so that the events they
// caused are in SDL's reach at the next pump. Does nothing on other window systems.
void SyncWithServer(SDL_Window* window);
// Where the pointer is now, in the window's client coordinates. SDL's own answer can lag
// behind the pointer by a movement; X is asked itself where it can be.
Point PointerIn(SDL_Window* window);

// Which window has the keyboard focus, to be given it back; nothing off X.
struct FocusHolder {
  unsigned long window;
  int revertTo;
};
std::optional<FocusHolder> CurrentInputFocus(SDL_Window* window);
void RestoreInputFocus(SDL_Window* window, const FocusHolder& focus);

// Destroys the window. SDL 2 gives every window it creates a colormap of its own and leaves
// it behind when the window goes: the server would keep one more for each hint and box shown,
// for as long as the program runs.
void DestroyWindowAndColormap(SDL_Window* window);

// Names the window with its caption the way X clients read it, whatever the program's locale:
// _NET_WM_NAME in UTF-8, and WM_NAME as Latin-1 (STRING) where the caption is Latin-1 and as
// compound text where it is not. SDL converts through Xlib's locale, which is C here, and then
// leaves out _NET_WM_NAME and gives WM_NAME the UTF-8 bytes as Latin-1.
void SetTitleProperties(SDL_Window* window, const std::string& utf8);
// The X server's resource database as xrdb set it (the RESOURCE_MANAGER property); empty
// without an X server.
std::string ServerResources();

// When the X server goes away the program ends at once, with status 1.
void EndAtOnceWhenTheDisplayIsLost();
// A wake-up that SDL sent to a window destroyed meanwhile is no error.
void ForgiveWakeUpsOfDestroyedWindows();

}  // namespace backend
