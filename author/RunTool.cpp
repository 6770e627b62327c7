/*
 * Spawns a program with its output on a pipe, reads until the pipe closes, then reaps the child
 * for its exit status. An interruption is passed on as SIGTERM while the reading goes on.
 */
#include "author/RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "author/Interruption.h"

extern char** environ;

namespace {

std::vector<std::string> ToolEnvironment(const std::vector<std::string>& Extra) {
  std::vector<std::string> all;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    // The "=" is part of the match, so an extra "LANGUAGE=de" does not push out an inherited
    // "LANG".
    for (const std::string& e : Extra) replaced = replaced || e.starts_with(name + "=");
    if (!replaced) all.push_back(text);
  }
  all.insert(all.end(), Extra.begin(), Extra.end());
  return all;
}

// The pointers lead into Texts, which must stay alive and unchanged until the spawn; the null ends
// the array.
std::vector<char*> Pointers(std::vector<std::string>& Texts) {
  std::vector<char*> pointers;
  for (std::string& text : Texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

TToolRun RunTool(const std::vector<std::string>& Arguments,
                 const std::vector<std::string>& Environment) {
  TToolRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<std::string> arguments = Arguments, environment = ToolEnvironment(Environment);
  std::vector<char*> argv = Pointers(arguments), envp = Pointers(environment);
  pid_t child = 0;
  run.Started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // Were this write end left open, read would never report the end of the output. After a failed
  // spawn, closing it ends the loop at once.
  close(fds[1]);
  char buffer[4096];
  bool ended = false;
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
    // Once kill has succeeded, no second SIGTERM is sent.
    if (run.Started && Interrupted() && !ended) ended = kill(child, SIGTERM) == 0;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    run.Output.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (!run.Started) return run;
  int status = 0;
  // A signal can break off the wait; it is taken up again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (Interrupted()) return run;  // Status -1: it did not finish its work
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
