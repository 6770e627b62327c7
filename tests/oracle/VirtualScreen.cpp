/*
 * Starts Xvfb as a child process and waits on a pipe until it reports the display number it chose,
 * so a client can connect once the constructor returns. The destructor ends the child and collects
 * its status.
 */
#include "tests/oracle/VirtualScreen.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

VirtualScreen::VirtualScreen() {
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                        "-screen", "0",          "800x600x24", nullptr};
  const int spawned =
      posix_spawnp(&FPid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the write end open, the read below would never end if Xvfb quit without a
  // number.
  close(fds[1]);
  if (spawned != 0) {
    FPid = -1;
    close(fds[0]);
    return;
  }
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) FDisplay = ":" + number;
}

VirtualScreen::~VirtualScreen() {
  if (FPid <= 0) return;
  kill(FPid, SIGTERM);
  waitpid(FPid, nullptr, 0);
}
