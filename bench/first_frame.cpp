// Times what a person sees of a program's start: from just before it is started to the
// moment its window first holds the complete frame on the X server. The complete frame is
// the one the window settles on, taken from a first run; each timed run then reads the
// window's pixels back as fast as the server answers until they match it.
// Usage: bench_first_frame RUNS PROGRAM [ARGUMENT...]   (the program must stay until killed)
// Prints each run's milliseconds, one a line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

std::optional<std::vector<char>> Pixels(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
  XDestroyImage(image);
  return pixels;
}

std::vector<char> SettledFrame(Display* display, char** command) {
  Run run = Start(command);
  std::vector<char> frame;
  if (AwaitMap(display, run)) {
    auto same_since = Clock::now();
    while (Clock::now() - same_since < kSettled && Clock::now() - run.started < kGiveUp) {
      auto pixels = Pixels(display, run.window);
      if (pixels && *pixels != frame) {
        frame = *pixels;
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
    while (Clock::now() - run.started < kGiveUp) {
      auto pixels = Pixels(display, run.window);
      if (pixels && *pixels == frame) {
        milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - run.started).count();
        break;
      }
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
