#include "author/Interruption.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t Requested = 0;

void Note(int) {
  Requested = 1;
}

}  // namespace

void NoteInterruptions() {
  struct sigaction action = {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a tool returns, and the tool is ended.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Interrupted() {
  return Requested != 0;
}
