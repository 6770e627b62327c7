#pragma once
// Knowing that a file has not changed without asking the system each time. The kernel tells of
// every change to the file, to its name in its folder and to the names of the folders above
// it (inotify), by a signal to the thread that watches: the signal arrives before the call
// that made the change returns, or, made by another process, before any call of the watching
// thread that could have learnt of it returns. So while no signal has come, nothing has
// changed, and a look costs no system call.
//
// Only where every change passes through this kernel: on a file system of local discs or of
// memory, not on a network's or one run by a program (FUSE), nor an overlay of others. Not
// seen, as inotify does not see them: writes through a shared mapping, and a file system
// mounted over a folder above the file.
#include <signal.h>
#include <sys/types.h>

#include <string>

class TFileWatch {
 public:
  TFileWatch() = default;
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;

  // True while it watches this path from this thread and nothing has changed it since the
  // last call. After a change it watches nothing until it follows the path again.
  bool Unchanged(const std::string& path);
  // Watches this path from now on (an absolute path of no symbolic links in its folders, on
  // a file system of this kernel's own), where it did not already: true when it began to
  // watch, so that the caller looks at the file once more. A path found unwatchable is not
  // tried again until another is followed.
  bool Follow(const std::string& path);

 private:
  void Stop();
  bool Start(const std::string& path);
  bool AnyChange();

  int fd_ = -1;
  std::string path_;  // watched, or found unwatchable when fd_ is -1
  pid_t thread_ = 0;  // that the signal goes to
};

// While it lives, the change signal waits on this thread, told when it ends: around the calls
// of libraries whose waits give up when a signal comes (sd-bus's).
class TChangeSignalHeld {
 public:
  TChangeSignalHeld();
  ~TChangeSignalHeld();
  TChangeSignalHeld(const TChangeSignalHeld&) = delete;
  TChangeSignalHeld& operator=(const TChangeSignalHeld&) = delete;

 private:
  sigset_t before_;
};
