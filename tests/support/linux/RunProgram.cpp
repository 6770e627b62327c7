/*
 * Spawns a program with both output streams on one pipe, reads that pipe to its end and then reaps
 * the child for its exit status.
 */
#include "tests/support/linux/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ProgramResult RunProgram(const std::vector<std::string>& Arguments) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {-1, "pipe failed"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<char*> argv;
  for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The read below ends only when no write end is open, this one included.
  close(pipeFds[1]);
  ProgramResult result{-1, {}};
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    result.Output.append(buffer, n);
  close(pipeFds[0]);
  if (spawned != 0) return {-1, "cannot start " + Arguments[0]};
  int status = 0;
  // Waiting comes after reading: a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  // A child ended by a signal keeps the -1.
  if (WIFEXITED(status)) result.ExitStatus = WEXITSTATUS(status);
  return result;
}
