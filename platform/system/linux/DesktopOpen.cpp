#include "platform/system/linux/DesktopOpen.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/system/linux/SharedLibrary.h"

extern char** environ;

namespace {

// Started programs are reaped at the next open, so none lingers for long as a zombie.
std::vector<pid_t>& StartedPrograms() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapEndedPrograms() {
  auto& pids = StartedPrograms();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
             pids.end());
}

bool IsNativeProgram(const std::string& path) {
  return access(path.c_str(), X_OK) == 0 && StartsAsNativeProgram(path);
}

// As a desktop's launcher starts it: reading nothing of the terminal or pipe the menu may
// have been started from (GIO's handlers get /dev/null the same way).
int StartProgram(const std::string& path) {
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid;
  const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error == EACCES || error == EPERM) return SE_ERR_ACCESSDENIED;
  if (error != 0) return SE_ERR_FNF;
  StartedPrograms().push_back(pid);
  return kShellOpened;
}

// The desktop's default handlers, through GIO, loaded when a file is first opened.
struct Gio {
  SharedLibrary library{"libgio-2.0.so.0"};
  decltype(&g_file_new_for_path) newFileForPath =
      library.Find<g_file_new_for_path>("g_file_new_for_path");
  decltype(&g_file_get_uri) fileUri = library.Find<g_file_get_uri>("g_file_get_uri");
  decltype(&g_app_info_launch_default_for_uri) launchDefault =
      library.Find<g_app_info_launch_default_for_uri>("g_app_info_launch_default_for_uri");
  decltype(&g_error_free) freeError = library.Find<g_error_free>("g_error_free");
  decltype(&g_free) free = library.Find<g_free>("g_free");
  decltype(&g_object_unref) unref = library.Find<g_object_unref>("g_object_unref");

  bool Usable() const {
    return newFileForPath && fileUri && launchDefault && freeError && free && unref;
  }
};

int OpenWithHandler(const std::string& path) {
  static const Gio gio;
  if (!gio.Usable()) return SE_ERR_NOASSOC;
  GFile* file = gio.newFileForPath(path.c_str());
  char* uri = gio.fileUri(file);
  GError* error = nullptr;
  const bool opened = gio.launchDefault(uri, nullptr, &error);
  if (error) gio.freeError(error);
  gio.free(uri);
  gio.unref(file);
  return opened ? kShellOpened : SE_ERR_NOASSOC;
}

}  // namespace

bool StartsAsNativeProgram(const std::string& path) {
  // Without waiting: a named pipe would hold the caller until something wrote to it.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char start[4] = {};
  const ssize_t got = read(fd, start, sizeof start);
  close(fd);
  if (got >= 4 && std::memcmp(start,
                              "\x7f"
                              "ELF",
                              4) == 0)
    return true;
  return got >= 2 && start[0] == '#' && start[1] == '!';
}

int OpenWithDesktop(const std::string& path) {
  ReapEndedPrograms();
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return SE_ERR_FNF;
  if (S_ISREG(info.st_mode) && IsNativeProgram(path)) return StartProgram(path);
  return OpenWithHandler(path);
}
