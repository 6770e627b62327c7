// preview --watch: the real menu on the desktop, started again whenever a file of the disc
// changes, with check's findings for each new state.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include "author/Commands.h"
#include "author/Disc.h"
#include "author/Programs.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Editors write a file in several steps (a temporary file, a rename, the attributes): the
// menu starts again once the disc has been still this long.
constexpr int kSettleMs = 100;

constexpr std::uint32_t kChanges = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MODIFY;

// Every folder of the disc, watched; new folders join as they are made.
class TFolderWatch {
 public:
  explicit TFolderWatch(const std::string& Folder) : FFd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (FFd < 0) return;
    Add(Folder);
    std::error_code error;
    for (fs::recursive_directory_iterator it(Folder, error), end; !error && it != end;
         it.increment(error))
      if (it->is_directory(error) && !it->is_symlink(error)) Add(it->path().string());
  }
  ~TFolderWatch() {
    if (FFd >= 0) close(FFd);
  }
  TFolderWatch(const TFolderWatch&) = delete;
  TFolderWatch& operator=(const TFolderWatch&) = delete;

  int Fd() const { return FFd; }

  // Reads what changed; the name of the last file, relative to the disc folder.
  std::string Read(const std::string& Disc) {
    alignas(inotify_event) char buffer[8192];
    std::string changed;
    for (;;) {
      const ssize_t got = read(FFd, buffer, sizeof buffer);
      if (got <= 0) return changed;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        const auto folder = FFolders.find(event->wd);
        if (folder == FFolders.end()) continue;
        const std::string path = event->len ? folder->second + "/" + event->name : folder->second;
        if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) Add(path);
        changed = path.size() > Disc.size() ? path.substr(Disc.size()) : ".";
      }
    }
  }

 private:
  void Add(const std::string& Folder) {
    const int wd = inotify_add_watch(FFd, Folder.c_str(), kChanges | IN_ONLYDIR);
    if (wd >= 0) FFolders[wd] = Folder.back() == '/' ? Folder.substr(0, Folder.size() - 1) : Folder;
  }
  int FFd;
  std::map<int, std::string> FFolders;
};

// The menu as the disc's own program: it takes the disc folder as its own.
pid_t StartMenu(const std::string& Program, const std::string& Disc) {
  const std::string from = "DISCMENU_COPIED_FROM=" + Disc + "discmenu";
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISCMENU_COPIED_FROM=", 21) != 0) env.push_back(*e);
  env.push_back(const_cast<char*>(from.c_str()));
  env.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char* const argv[] = {const_cast<char*>(Program.c_str()), nullptr};
  pid_t pid = -1;
  if (const int error = posix_spawn(&pid, Program.c_str(), nullptr, &attributes, argv, env.data());
      error != 0) {
    pid = -1;
    std::printf("discmenu-author: cannot start %s: %s\n", Program.c_str(), std::strerror(error));
  }
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// check's findings, from a run of this tool of its own: each state is read afresh.
void PrintFindings(const std::string& Disc) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return;
  self[length] = '\0';
  char* const argv[] = {self, const_cast<char*>("check"), const_cast<char*>(Disc.c_str()), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return;
  int status;
  waitpid(pid, &status, 0);
  std::fflush(stdout);
}

void Say(const std::string& Text) {
  const std::time_t now = std::time(nullptr);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
  std::printf("[%s] %s\n", stamp, Text.c_str());
  std::fflush(stdout);
}

void EndMenu(pid_t& Menu, int Signal) {
  if (Menu <= 0) return;
  kill(Menu, Signal);
  waitpid(Menu, nullptr, 0);
  Menu = -1;
}

}  // namespace

int RunWatch(const TOptions& Options) {
  const std::string disc = DiscFolderPath(Options.Folder);
  if (disc.empty()) return CouldNotRun("'" + Options.Folder + "' is no folder");
  const std::string program = FindLinuxProgram(Options.Program);
  if (program.empty())
    return CouldNotRun(Options.Program.empty() ? "no discmenu program found: give --program FILE"
                                               : "there is no program " + Options.Program);
  TFolderWatch watch(disc);
  if (watch.Fd() < 0) return CouldNotRun("cannot watch " + disc + ": " + std::strerror(errno));
  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&signals, s);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);

  Say("watching " + disc + "; Ctrl+C ends the menu and the watch");
  PrintFindings(disc);
  pid_t menu = StartMenu(program, disc);
  bool pending = false;
  std::string changed;
  for (;;) {
    pollfd fds[] = {{watch.Fd(), POLLIN, 0}, {signalFd, POLLIN, 0}};
    const int ready = poll(fds, 2, pending ? kSettleMs : -1);
    if (ready == 0) {
      // Still since the last change: the new state shows. The old menu goes at once; its
      // closing sound is no part of an edit.
      pending = false;
      Say(changed + " changed: the menu starts again");
      EndMenu(menu, SIGKILL);
      menu = StartMenu(program, disc);
      PrintFindings(disc);
      continue;
    }
    if (fds[0].revents & POLLIN) {
      if (const std::string name = watch.Read(disc); !name.empty()) {
        changed = name;
        pending = true;
      }
    }
    if (!(fds[1].revents & POLLIN)) continue;
    signalfd_siginfo info;
    if (read(signalFd, &info, sizeof info) != sizeof info) continue;
    if (info.ssi_signo == SIGCHLD) {
      int status = 0;
      if (menu > 0 && waitpid(menu, &status, WNOHANG) == menu) {
        menu = -1;
        // A menu that cannot open its window (no display) ends with a failure status.
        Say(WIFEXITED(status) && WEXITSTATUS(status) == 0
                ? "the menu closed; it opens again at the next change of the disc"
                : "the menu ended with status " +
                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status)
                                                       : 128 + WTERMSIG(status)) +
                      "; it starts again at the next change of the disc");
      }
      continue;
    }
    // Ended as the menu is: it closes as a user closes it, with its closing sound.
    EndMenu(menu, SIGTERM);
    return kNothingWrong;
  }
}
