/*
 * Runs probe programs under Wine as child processes and collects their exit status and printed
 * output; the answers themselves come in a file that ReadLines takes in. WineProbePath comes
 * first, and its empty result means there is nothing to run. RunWineProbe turns every argument
 * into a Windows path, so only file paths can be passed.
 */
#include "tests/oracle/WineProbe.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

std::string WineProbePath(const std::string& name) {
  const std::string path = std::string(DISCMENU_WINDOWS_BUILD) + "/oracle/" + name + ".exe";
  if (std::string(DISCMENU_WINDOWS_BUILD).empty() || !std::filesystem::exists(path)) return {};
  if (access("/usr/bin/wine", X_OK) != 0) return {};
  return path;
}

std::string WindowsPathOf(const std::string& linuxPath) {
  // A relative path is first resolved against the current folder: "/tmp/a/0.ini" becomes
  // "Z:\tmp\a\0.ini".
  std::string path = "Z:" + std::filesystem::absolute(linuxPath).string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// What Wine prints goes to a file, not a pipe: Wine's server and desktop processes inherit
// the output and outlive the probe, and a pipe would stay open as long as they live.
WineRun RunWineProbe(const std::string& probe, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/wine", probe};
  for (const std::string& argument : arguments) command.push_back(WindowsPathOf(argument));
  std::vector<char*> argv;
  // These pointers lead into the strings of command, so command must be complete before this loop;
  // a later push_back could move them.
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char output[] = "/tmp/wine-probe-XXXXXX";
  const int fd = mkstemp(output);
  if (fd < 0) return {-1, "no temporary file"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  std::ifstream in(output, std::ios::binary);
  std::ostringstream printed;
  printed << in.rdbuf();
  unlink(output);
  if (spawned != 0) return {-1, "cannot start Wine"};
  // A probe ended by a signal has no exit status and is reported as -1, with whatever was printed.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed.str()};
}

void EndWineServer() {
  char* argv[] = {const_cast<char*>("wineserver"), const_cast<char*>("-k"), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "wineserver", nullptr, nullptr, argv, environ) == 0)
    waitpid(pid, nullptr, 0);
  // The first command asks the server to stop; this second one returns only when it is gone.
  char* wait[] = {const_cast<char*>("wineserver"), const_cast<char*>("-w"), nullptr};
  if (posix_spawnp(&pid, "wineserver", nullptr, nullptr, wait, environ) == 0)
    waitpid(pid, nullptr, 0);
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();  // the probes write text the Windows way
    lines.push_back(line);
  }
  return lines;
}
