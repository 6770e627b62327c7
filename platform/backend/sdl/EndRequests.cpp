#include "platform/backend/sdl/EndRequests.h"

#include <pthread.h>

#include <csignal>
#include <initializer_list>

namespace backend {
namespace {

volatile std::sig_atomic_t noted = 0;

void OnRequest(int) {
  noted = 1;
}

// SDL makes SIGINT and SIGTERM a quit event; the hang-up asks the same.
void OnHangUp(int) {
  std::raise(SIGTERM);
}

using Handler = void (*)(int);

// Puts the handler in place of the one found, where that is `from`.
void Replace(int signal, Handler from, Handler to) {
  struct sigaction action = {};
  if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler != from) return;
  action.sa_handler = to;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

// Held back while handlers change hands: between ours and SDL's, one would end the program
// by the signal. Those that came meanwhile reach the handler in place afterwards.
class HeldRequests {
 public:
  HeldRequests() {
    sigset_t requests;
    sigemptyset(&requests);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&requests, signal);
    pthread_sigmask(SIG_BLOCK, &requests, &before_);
  }
  ~HeldRequests() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldRequests(const HeldRequests&) = delete;
  HeldRequests& operator=(const HeldRequests&) = delete;

 private:
  sigset_t before_;
};

// SDL puts its handlers where it finds the default ones as its events start, and the
// default ones back as they end.
void AfterSdlsEventsChanged() {
  const bool sdlHandles = SDL_WasInit(SDL_INIT_EVENTS) != 0;
  for (const int signal : {SIGINT, SIGTERM}) Replace(signal, SIG_DFL, OnRequest);
  if (sdlHandles)
    Replace(SIGHUP, OnRequest, OnHangUp);
  else
    Replace(SIGHUP, OnHangUp, OnRequest);
}

}  // namespace

void NoteEndRequests() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) Replace(signal, SIG_DFL, OnRequest);
}

bool InitSubSystem(Uint32 flags) {
  const HeldRequests held;
  if (!SDL_WasInit(SDL_INIT_EVENTS))
    for (const int signal : {SIGINT, SIGTERM}) Replace(signal, OnRequest, SIG_DFL);
  const bool started = SDL_InitSubSystem(flags) == 0;
  AfterSdlsEventsChanged();
  // Only the video keeps SDL's queue until the program ends.
  if (noted && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    noted = 0;
  }
  return started;
}

void QuitSubSystem(Uint32 flags) {
  const HeldRequests held;
  SDL_QuitSubSystem(flags);
  AfterSdlsEventsChanged();
}

bool EndRequested() {
  return noted || (SDL_WasInit(SDL_INIT_VIDEO) && SDL_QuitRequested());
}

}  // namespace backend
