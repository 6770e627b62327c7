/*
 * Opens a path on the desktop and answers with a shell-style result code. A regular file that is
 * executable and begins like a program is spawned directly; whatever else exists goes to the
 * default handler for its URI. Process ids of spawned programs stay in one static list, and an
 * open starts by dropping the ended ones from it.
 */
#include "platform/system/DesktopOpen.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// Started programs are reaped at the next open, so none lingers for long as a zombie.
std::vector<pid_t>& StartedPrograms() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapEndedPrograms() {
  auto& pids = StartedPrograms();
  // WNOHANG makes waitpid return 0 while the child still runs, so such a pid stays. An ended child
  // gives its pid and an error gives -1; both leave the list.
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
             pids.end());
}

bool IsNativeProgram(const std::string& path) {
  if (access(path.c_str(), X_OK) != 0) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char start[4] = {};
  const ssize_t got = read(fd, start, sizeof start);
  close(fd);
  // The literal is split because \x takes every hexadecimal digit after it, and the E would become
  // part of the escape.
  if (got >= 4 && std::memcmp(start,
                              "\x7f"
                              "ELF",
                              4) == 0)
    return true;
  return got >= 2 && start[0] == '#' && start[1] == '!';
}

int StartProgram(const std::string& path) {
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  // posix_spawn returns the error number itself, and pid has a value only on success, so it is
  // stored after both checks.
  const int error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  if (error == EACCES || error == EPERM) return SE_ERR_ACCESSDENIED;
  if (error != 0) return SE_ERR_FNF;
  StartedPrograms().push_back(pid);
  return kShellOpened;
}

int OpenWithHandler(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  char* uri = g_file_get_uri(file);
  GError* error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(uri, nullptr, &error);
  if (error) g_error_free(error);
  g_free(uri);
  g_object_unref(file);
  return opened ? kShellOpened : SE_ERR_NOASSOC;
}

}  // namespace

int OpenWithDesktop(const std::string& path) {
  ReapEndedPrograms();
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return SE_ERR_FNF;
  // The file type is tested first: opening a FIFO to look at its first bytes could block.
  if (S_ISREG(info.st_mode) && IsNativeProgram(path)) return StartProgram(path);
  return OpenWithHandler(path);
}
