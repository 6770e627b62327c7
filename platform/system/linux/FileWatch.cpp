#include "platform/system/linux/FileWatch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>

namespace {

std::atomic<bool> Signalled{false};
std::atomic<bool> Forked{false};  // a child's copy of a watch tells it nothing

void NoteSignal(int) {
  Signalled.store(true, std::memory_order_relaxed);
}

pid_t ThisThread() {
  thread_local const pid_t thread = static_cast<pid_t>(syscall(SYS_gettid));
  return thread;
}

// The change signal is SIGIO, which coalesces and cannot overflow a queue. Taken only where
// nobody else has taken it.
bool TakeSignal() {
  static const bool taken = [] {
    struct sigaction before {};
    if (sigaction(SIGIO, nullptr, &before) != 0) return false;
    if ((before.sa_flags & SA_SIGINFO) || before.sa_handler != SIG_DFL) return false;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the watching thread's calls go on where it arrives
    if (sigaction(SIGIO, &action, nullptr) != 0) return false;
    pthread_atfork(nullptr, nullptr, [] { Forked.store(true); });
    return true;
  }();
  return taken;
}

// File systems whose every change passes through this kernel's own calls.
bool ChangesSeenHere(const std::string& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return false;
  constexpr unsigned long kLocal[] = {
      0xEF53,      // ext2, ext3, ext4
      0x01021994,  // tmpfs
      0x858458F6,  // ramfs
      0x9123683E,  // btrfs
      0x58465342,  // xfs
      0xF2F52010,  // f2fs
      0x4D44,      // FAT
      0x2011BAB0,  // exFAT
      0x7366746E,  // NTFS
      0x9660,      // ISO 9660
      0x15013346,  // UDF
  };
  for (const unsigned long type : kLocal)
    if (static_cast<unsigned long>(info.f_type) == type) return true;
  return false;
}

// Of the file itself, under any of its names.
constexpr std::uint32_t kFileChanges =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

TFileWatch::~TFileWatch() {
  Stop();
}

bool TFileWatch::Unchanged(const std::string& path) {
  if (fd_ < 0 || path != path_ || thread_ != ThisThread() || Forked.load()) return false;
  return !AnyChange();
}

bool TFileWatch::Follow(const std::string& path) {
  if (path == path_ && (fd_ < 0 || (thread_ == ThisThread() && !Forked.load()))) return false;
  Stop();
  path_ = path;
  if (Start(path)) return true;
  Stop();
  path_ = path;
  return false;
}

void TFileWatch::Stop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  path_.clear();
}

bool TFileWatch::Start(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == path.size() - 1) return false;
  for (const char* odd : {"//", "/./", "/../"})
    if (path.find(odd) != std::string::npos) return false;
  if (path.ends_with("/.") || path.ends_with("/..")) return false;
  if (!TakeSignal() || !ChangesSeenHere(slash == 0 ? "/" : path.substr(0, slash))) return false;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  thread_ = ThisThread();
  const f_owner_ex owner{F_OWNER_TID, thread_};
  if (fcntl(fd_, F_SETOWN_EX, &owner) != 0 || fcntl(fd_, F_SETFL, O_NONBLOCK | O_ASYNC) != 0)
    return false;
  // Each folder of the path, from the root down, for being moved away, never through a
  // symbolic link: a folder that holds something cannot be replaced otherwise. The file for
  // its contents and its names (a file replaced, renamed or removed loses a link, which
  // counts as a change of its attributes), so that changes to the folder's other files send
  // no signal.
  for (std::size_t end = path.find('/', 1); end <= slash && end != std::string::npos;
       end = path.find('/', end + 1)) {
    if (inotify_add_watch(fd_, path.substr(0, end).c_str(),
                          IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW) < 0)
      return false;
  }
  if (inotify_add_watch(fd_, path.c_str(), kFileChanges) < 0) return false;
  Forked.store(false);
  return true;
}

bool TFileWatch::AnyChange() {
  if (!Signalled.exchange(false, std::memory_order_relaxed)) return false;
  bool changed = false;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // Every event is a change: only the file's own changes and the folders' moves are
      // asked for, and an overflow or an ended watch may hide one.
      changed = true;
    }
    // The kernel gives every event that fits: with room left, none was left behind.
    if (static_cast<std::size_t>(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer)
      break;
  }
  // The file in the path's place may be another by now: the next Follow watches that one.
  if (changed) Stop();
  return changed;
}

TChangeSignalHeld::TChangeSignalHeld() {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGIO);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

TChangeSignalHeld::~TChangeSignalHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}
