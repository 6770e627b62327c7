// FormCreate of the launcher's window for 1, 10, 100 and 1000 buttons of small pictures,
// on the headless backend, and the time per button. The window reads its configuration
// beside the running program, so for each count this program copies itself into a disc
// folder made for that count and times the window there.
// Usage: bench_layout [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/MainWindow.h"
#include "platform/backend/headless/Headless.h"
#include "platform/system/ModulePath.h"
#include "tests/graphics/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/linux/RunProgram.h"

namespace {

namespace fs = std::filesystem;

const char* const kBuildHere = "--build-here";

std::string SmallBmp(int width, int height, std::uint32_t rgb) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bits = SolidBgrRows(width, height, rgb);
  const std::vector<std::uint8_t> bytes = BuildBmp(layout);
  return {bytes.begin(), bytes.end()};
}

// A banner, a logo and the buttons, each with its own three pictures, hint, actions and sounds.
void MakeDisc(const TempFolder& disc, int buttons) {
  std::string config =
      "[Settings]\nTitle=Bench\nBorder=On\nOutsideBevel=Raised\nInsideBevel=Lowered\n"
      "Color=C0C0C0\nBanner Graphic=banner.bmp\nGraphic=logo.bmp\n";
  disc.Write("banner.bmp", SmallBmp(200, 40, 0x336699));
  disc.Write("logo.bmp", SmallBmp(60, 80, 0x993366));
  for (int n = 1; n <= buttons; ++n) {
    const std::string id = std::to_string(n);
    for (const char* kind : {"normal", "over", "click"})
      disc.Write(std::string(kind) + id + ".bmp", SmallBmp(48, 16, 0x010203u * n));
    config += "[Button" + id + "]\nGraphic=normal" + id + ".bmp\nGraphicOver=over" + id +
              ".bmp\nGraphicClick=click" + id + ".bmp\nOpen=setup" + id +
              ".exe\nOpenAlt=#Close\nHint=Button " + id +
              "\nSoundClick=click.wav\n"
              "SoundEnter=enter.wav\nSoundExit=exit.wav\n";
  }
  // As on a disc: a file written just now is read again at each lookup, in case it changes
  // within its time stamp's granularity.
  const std::string path = disc.Write("discmenu.cfg", config);
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
}

// In the disc folder: builds fresh windows there, prints the fastest FormCreate in seconds
// and the number of buttons made.
int BuildHere(int rounds) {
  double best = 1e9;
  std::size_t buttons = 0;
  for (int round = 0; round < rounds; ++round) {
    auto* window = new TMainWindow(nullptr);
    const auto start = std::chrono::steady_clock::now();
    window->FormCreate(window);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
    buttons = window->ButtonList().size();
    delete window;
  }
  std::printf("%.6f %zu\n", best, buttons);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kBuildHere) return BuildHere(std::atoi(argv[2]));
  const std::string rounds = argc > 1 ? argv[1] : "5";
  std::printf("%8s %12s %14s %16s\n", "buttons", "FormCreate", "per button", "beyond the first");
  double first = 0;
  for (const int count : {1, 10, 100, 1000}) {
    TempFolder disc;
    MakeDisc(disc, count);
    const std::string program = disc.Path("discmenu");
    fs::copy_file(ModuleFileName(), program);
    const ProgramResult run = RunProgram({program, kBuildHere, rounds});
    double seconds = 0;
    std::size_t made = 0;
    if (run.ExitStatus != 0 || std::sscanf(run.Output.c_str(), "%lf %zu", &seconds, &made) != 2 ||
        made != static_cast<std::size_t>(count)) {
      std::fprintf(stderr, "the window for %d buttons failed: %s\n", count, run.Output.c_str());
      return 1;
    }
    // Beyond the first button: what each further one costs, without the banner and logo.
    if (count == 1) first = seconds;
    const double beyond = count > 1 ? (seconds - first) * 1e6 / (count - 1) : 0;
    std::printf("%8d %9.3f ms %11.2f us %13.2f us\n", count, seconds * 1e3, seconds * 1e6 / count,
                beyond);
  }
  return 0;
}
