// Times what a person sees of a program's start: from just before it is started to the
// moment its window first holds the complete frame on the X server. The complete frame is
// the one the window settles on, taken from a first run; each timed run then reads the
// window's pixels back as fast as the server answers until they match it.
// Usage: bench_first_frame RUNS PROGRAM [ARGUMENT...]   (the program must stay until killed)
// Prints each run's milliseconds, one a line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr auto kSettled = std::chrono::milliseconds(500);

// The program's windows go while we look; such reads just fail.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

struct Run {
  pid_t pid = -1;
  Clock::time_point started;
  Window window = None;
};

Run Start(char** command) {
  Run run;
  run.started = Clock::now();
  run.pid = fork();
  if (run.pid == 0) {
    execv(command[0], command);
    _exit(127);
  }
  return run;
}

void Stop(Display* display, Run& run) {
  kill(run.pid, SIGKILL);
  waitpid(run.pid, nullptr, 0);
  XSync(display, False);
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

// The first top-level window the program maps.
bool AwaitMap(Display* display, Run& run) {
  while (Clock::now() - run.started < kGiveUp) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) {
        run.window = event.xmap.window;
        return true;
      }
    }
    usleep(200);
  }
  return false;
}

// The window's pixels, read through shared memory: the server copies them there, and
// nothing crosses the socket. Read as fast as the server answers, a reply of the whole
// image would keep the server busy copying for us, and the larger the window, the longer
// the program's own requests would wait behind ours.
class WindowPixels {
 public:
  WindowPixels(Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return;
    image_ = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr,
                             &segment_, attributes.width, attributes.height);
    if (!image_) return;
    segment_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    attached_ = XShmAttach(display, &segment_);
    XSync(display, False);
    // Gone once both have let go of it.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
  }
  ~WindowPixels() {
    if (!image_) return;
    if (attached_) XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
  }
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  // The pixels now, or nothing where the window has gone or changed its size.
  std::optional<std::span<const char>> Read() {
    if (!attached_ || !XShmGetImage(display_, window_, image_, 0, 0, AllPlanes))
      return std::nullopt;
    return std::span<const char>(image_->data, image_->bytes_per_line * image_->height);
  }

 private:
  Display* display_;
  Window window_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};

bool Same(std::span<const char> pixels, const std::vector<char>& frame) {
  return pixels.size() == frame.size() && std::equal(pixels.begin(), pixels.end(), frame.begin());
}

std::vector<char> SettledFrame(Display* display, char** command) {
  Run run = Start(command);
  std::vector<char> frame;
  if (AwaitMap(display, run)) {
    auto same_since = Clock::now();
    while (Clock::now() - same_since < kSettled && Clock::now() - run.started < kGiveUp) {
      // Made anew at every look: the window may still change its size.
      WindowPixels window(display, run.window);
      const auto pixels = window.Read();
      if (pixels && !Same(*pixels, frame)) {
        frame.assign(pixels->begin(), pixels->end());
        same_since = Clock::now();
      }
      usleep(5000);
    }
  }
  Stop(display, run);
  return frame;
}

std::optional<double> TimeFirstFrame(Display* display, char** command,
                                     const std::vector<char>& frame) {
  Run run = Start(command);
  std::optional<double> milliseconds;
  if (AwaitMap(display, run)) {
    std::optional<WindowPixels> window;
    while (Clock::now() - run.started < kGiveUp) {
      if (!window) window.emplace(display, run.window);
      const auto pixels = window->Read();
      if (pixels && Same(*pixels, frame)) {
        milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - run.started).count();
        break;
      }
      // Read at another size than the window has now: looked at again at its new one.
      if (!pixels || pixels->size() != frame.size()) window.reset();
    }
  }
  Stop(display, run);
  return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  char** command = argv + 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

  const std::vector<char> frame = SettledFrame(display, command);
  if (frame.empty()) {
    std::fprintf(stderr, "%s showed no window\n", command[0]);
    return 1;
  }
  for (int i = 0; i < runs; ++i) {
    const auto milliseconds = TimeFirstFrame(display, command, frame);
    if (!milliseconds) {
      std::fprintf(stderr, "%s did not show its frame\n", command[0]);
      return 1;
    }
    std::printf("%.2f\n", *milliseconds);
  }
  XCloseDisplay(display);
  return 0;
}
