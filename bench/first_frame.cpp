// Times what a person sees of a program's start: from just before it is started to the
// moment its window first holds the complete frame on the X server. The complete frame is
// the one the window settles on, taken from a first run. The window is read back whole once
// when it is mapped and after that only where the server reports it drawn (its damage), so
// the reading costs the server no more than the program's own drawing does and does not
// compete with it; a run's time is taken when a reading first shows the complete frame.
// Usage: bench_first_frame RUNS PROGRAM [ARGUMENT...]   (the program must stay until killed)
// Prints each run's milliseconds, one a line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr auto kSettled = std::chrono::milliseconds(500);

int damage_event_base = 0;

// The program's windows go while we look; such reads just fail.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

// Waits until the server has sent an event or the deadline has passed.
bool AwaitEvent(Display* display, Clock::time_point deadline) {
  while (!XPending(display)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()) + 1);
  }
  return true;
}

// Pixels read from the server into memory shared with it: the server writes them in place,
// and the same pages serve every run, so a reading costs one copy on the server's side.
class SharedImage {
 public:
  explicit SharedImage(Display* display) : display_(display) {}
  ~SharedImage() { Release(); }
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  // Room for a window of this size; what was read before is lost when it has to grow.
  bool Fit(int width, int height) {
    if (image_ && image_->width == width && image_->height == height) return true;
    Release();
    const int screen = DefaultScreen(display_);
    image_ =
        XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                        ZPixmap, nullptr, &segment_, width, height);
    if (!image_) return false;
    segment_.shmid = shmget(IPC_PRIVATE, Bytes(), IPC_CREAT | 0600);
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let it go
    segment_.readOnly = False;
    return XShmAttach(display_, &segment_);
  }

  // Reads the rows from top to bottom (not included) of the window.
  bool ReadRows(Window window, int top, int bottom) {
    XImage rows = *image_;
    rows.data += static_cast<size_t>(top) * image_->bytes_per_line;
    rows.height = bottom - top;
    return XShmGetImage(display_, window, &rows, 0, top, AllPlanes);
  }

  int Width() const { return image_ ? image_->width : 0; }
  int Height() const { return image_ ? image_->height : 0; }
  const char* Data() const { return image_->data; }
  size_t Bytes() const { return static_cast<size_t>(image_->bytes_per_line) * image_->height; }

 private:
  void Release() {
    if (!image_) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
  }

  Display* display_;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
};

// The program's window as the server shows it, kept up to date from its damage.
class WindowPixels {
 public:
  WindowPixels(Display* display, Window window, SharedImage& image)
      : display_(display), window_(window), image_(image) {
    damage_ = XDamageCreate(display_, window_, XDamageReportNonEmpty);
    region_ = XFixesCreateRegion(display_, nullptr, 0);
    // The server counts the whole window damaged as the watch begins; the reading that
    // follows covers that, and every drawing after it is reported.
    XDamageSubtract(display_, damage_, None, None);
    ReadWhole();
  }
  ~WindowPixels() {
    XFixesDestroyRegion(display_, region_);
    XDamageDestroy(display_, damage_);
  }
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  // Takes in one event; true when it may have changed what the window shows.
  bool Take(const XEvent& event) {
    if (event.type == ConfigureNotify && event.xconfigure.window == window_) {
      const bool resized = !read_ || event.xconfigure.width != image_.Width() ||
                           event.xconfigure.height != image_.Height();
      return resized && ReadWhole();
    }
    if (event.type != damage_event_base + XDamageNotify) return false;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    if (damage.damage != damage_) return false;
    XDamageSubtract(display_, damage_, None, region_);
    if (!read_) return ReadWhole();
    // The rows the damage spans, whole: one contiguous piece of the image.
    int count = 0;
    XRectangle bounds{};
    XRectangle* rectangles = XFixesFetchRegionAndBounds(display_, region_, &count, &bounds);
    if (rectangles) XFree(rectangles);
    if (count == 0) return false;
    const int bottom = bounds.y + bounds.height;
    if (bottom > image_.Height()) return ReadWhole();  // the window has grown since
    return image_.ReadRows(window_, bounds.y, bottom);
  }

  std::vector<char> Pixels() const {
    if (!read_) return {};
    return {image_.Data(), image_.Data() + image_.Bytes()};
  }
  bool Shows(const std::vector<char>& frame) const {
    return read_ && frame.size() == image_.Bytes() &&
           std::memcmp(frame.data(), image_.Data(), frame.size()) == 0;
  }

 private:
  bool ReadWhole() {
    XWindowAttributes attributes;
    read_ = XGetWindowAttributes(display_, window_, &attributes) &&
            image_.Fit(attributes.width, attributes.height) &&
            image_.ReadRows(window_, 0, attributes.height);
    return read_;
  }

  Display* display_;
  Window window_;
  SharedImage& image_;
  Damage damage_;
  XserverRegion region_;
  bool read_ = false;
};

struct Run {
  pid_t pid = -1;
  Clock::time_point started;
  Window window = None;
};

// Started without copying this process (a vfork), whose shared image may be large.
Run Start(char** command) {
  Run run;
  run.started = Clock::now();
  if (posix_spawn(&run.pid, command[0], nullptr, nullptr, command, environ) != 0) run.pid = -1;
  return run;
}

void Stop(Display* display, Run& run) {
  if (run.pid < 0) return;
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
  while (AwaitEvent(display, run.started + kGiveUp)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      run.window = event.xmap.window;
      return true;
    }
  }
  return false;
}

std::vector<char> SettledFrame(Display* display, SharedImage& image, char** command) {
  Run run = Start(command);
  std::vector<char> frame;
  if (AwaitMap(display, run)) {
    WindowPixels window(display, run.window, image);
    frame = window.Pixels();
    auto same_since = Clock::now();
    const auto give_up = run.started + kGiveUp;
    while (Clock::now() - same_since < kSettled && Clock::now() < give_up) {
      if (!AwaitEvent(display, std::min(same_since + kSettled, give_up))) continue;
      XEvent event;
      XNextEvent(display, &event);
      if (window.Take(event) && !window.Shows(frame)) {
        frame = window.Pixels();
        same_since = Clock::now();
      }
    }
  }
  Stop(display, run);
  return frame;
}

std::optional<double> TimeFirstFrame(Display* display, SharedImage& image, char** command,
                                     const std::vector<char>& frame) {
  Run run = Start(command);
  std::optional<double> milliseconds;
  if (AwaitMap(display, run)) {
    WindowPixels window(display, run.window, image);
    bool shows = window.Shows(frame);
    while (!shows && AwaitEvent(display, run.started + kGiveUp)) {
      XEvent event;
      XNextEvent(display, &event);
      shows = window.Take(event) && window.Shows(frame);
    }
    if (shows)
      milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - run.started).count();
  }
  Stop(display, run);
  return milliseconds;
}

// The first complete frame of each run, printed; false when the program showed none.
bool TimeRuns(Display* display, int runs, char** command) {
  SharedImage image(display);
  const std::vector<char> frame = SettledFrame(display, image, command);
  if (frame.empty()) {
    std::fprintf(stderr, "%s showed no window\n", command[0]);
    return false;
  }
  for (int i = 0; i < runs; ++i) {
    const auto milliseconds = TimeFirstFrame(display, image, command, frame);
    if (!milliseconds) {
      std::fprintf(stderr, "%s did not show its frame\n", command[0]);
      return false;
    }
    std::printf("%.2f\n", *milliseconds);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  int error_base = 0, major = 1, minor = 1;
  if (!XDamageQueryExtension(display, &damage_event_base, &error_base) ||
      !XDamageQueryVersion(display, &major, &minor) || !XShmQueryExtension(display)) {
    std::fprintf(stderr, "the X server lacks the damage or the shared memory extension\n");
    return 1;
  }
  major = 2;
  minor = 0;
  XFixesQueryVersion(display, &major, &minor);
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const bool timed = TimeRuns(display, std::atoi(argv[1]), argv + 2);
  XCloseDisplay(display);
  return timed ? 0 : 1;
}
