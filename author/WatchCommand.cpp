// preview --watch: the real menu on the desktop, started again whenever the disc changes.
#include "author/Commands.h"

int RunWatch(const TOptions& Options) {
  return CouldNotRun("--watch is not ready for " + Options.Folder);
}
