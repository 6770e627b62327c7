#pragma once
// Requests to end the program from outside: SIGINT, SIGTERM, and the hang-up a session sends
// as it ends. While SDL's events run, SDL makes them a quit event; at every other moment
// (before the window is built, between sounds) the menu notes them itself, so that none
// ends it by the signal. SDL's subsystems are started and ended only through these.
#include <SDL.h>

namespace backend {

// From the program's start: a request is noted, not acted on. A signal that whoever started
// the program chose to ignore stays ignored.
void NoteEndRequests();

// SDL_InitSubSystem and SDL_QuitSubSystem with the requests handed over to SDL and back; once
// the video runs, a request noted before it became a quit event.
bool InitSubSystem(Uint32 flags);
void QuitSubSystem(Uint32 flags);

// Whether a request to end came: noted by the menu, or waiting in SDL's queue.
bool EndRequested();

}  // namespace backend
