// Drawing metafiles: loading one and making its pixels at the picture's size, as the first
// TCanvas.Draw of it does, for every metafile of the corpus. After the table, the slowest
// files, and whether every file of under 100 KB drew in under 200 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/codecs/PixelMemory.h"
#include "platform/system/Exception.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSmallFile = 100 * 1024;
constexpr double kGoalMilliseconds = 200;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads to the end without asking for the size first; a file that cannot be opened gives an
  // empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sizes in bytes by benchmark name, filled on registration and looked up by the reporter once the
// runs are over.
std::map<std::string, std::uintmax_t> sizes;

void Register(const std::string& name, std::vector<std::uint8_t> bytes) {
  try {
    // A trial load before registering, so that the timed loop, which catches nothing, gets only
    // files the loader takes.
    TMetafile().LoadFromBytes(bytes);
  } catch (const Exception&) {
    return;  // refused by the loader: nothing to draw
  }
  sizes[name] = bytes.size();
  benchmark::RegisterBenchmark(name.c_str(), [bytes](benchmark::State& state) {
    for (auto _ : state) {
      // A new metafile per iteration makes every one a first drawing, with loading and destruction
      // timed too.
      TMetafile metafile;
      metafile.LoadFromBytes(bytes);
      benchmark::DoNotOptimize(metafile.DrawnPixels());
    }
    // Whole kilobytes, rounded down: 1,023 bytes show as 0 KB.
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KB");
  })->Unit(benchmark::kMillisecond);
}

void RegisterCorpus() {
  const fs::path dir = fs::path(DISCMENU_CORPUS_DIR) / "metafile";
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(dir)) {
    const std::string ext = item.path().extension().string();
    if (ext == ".wmf" || ext == ".emf") files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) Register(fs::relative(file, dir).string(), ReadFile(file));
}

// The anchor: a copy of 64 MiB into memory as fresh as a picture's, measured in the same run.
constexpr const char* kAnchor = "anchor/memcpy 64 MiB";
// Measured against the anchor, the limit moves with the machine's memory speed: with an anchor of
// 15 ms, a file is over it beyond 150 ms.
constexpr double kGoalRatio = 10;

void RegisterAnchor() {
  benchmark::RegisterBenchmark(kAnchor, [](benchmark::State& state) {
    const std::size_t bytes = std::size_t{64} << 20;
    const std::vector<std::uint8_t> source(bytes, 0x5A);
    for (auto _ : state) {
      std::uint32_t* target = AllocatePixels(bytes);
      std::memcpy(target, source.data(), bytes);
      benchmark::DoNotOptimize(target);
      ReleasePixels(target);
    }
  })->Unit(benchmark::kMillisecond);
}

// The usual table, then the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Only single measurements are kept, not aggregates such as means. The times come in each
    // benchmark's own unit; they are milliseconds here because both registrations ask for
    // kMillisecond, and the summary's limits rely on that.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_.emplace_back(run.GetAdjustedRealTime(), run.benchmark_name());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Sorting through reverse iterators puts the longest time first; the list of ten and the
    // search for the slowest file further down depend on it.
    std::sort(times_.rbegin(), times_.rend());
    std::printf("\nslowest:\n");
    for (std::size_t i = 0; i < times_.size() && i < 10; ++i)
      std::printf("  %8.1f ms  %6ju KB  %s\n", times_[i].first, sizes[times_[i].second] / 1024,
                  times_[i].second.c_str());
    int small = 0, slow = 0;
    for (const auto& [ms, name] : times_) {
      if (sizes[name] >= kSmallFile) continue;
      ++small;
      // Exactly 200 ms already misses the goal, which is to stay under it.
      if (ms >= kGoalMilliseconds) {
        ++slow;
        std::printf("  over %.0f ms: %s\n", kGoalMilliseconds, name.c_str());
      }
    }
    std::printf("files under 100 KB drawn in under %.0f ms: %d of %d\n", kGoalMilliseconds,
                small - slow, small);
    const auto anchor = std::find_if(times_.begin(), times_.end(),
                                     [](const auto& time) { return time.second == kAnchor; });
    // A filter on the command line can leave the anchor out; then there is nothing to compare
    // with.
    if (anchor == times_.end()) return;
    int over = 0;
    for (const auto& [ms, name] : times_) {
      if (name == kAnchor || ms <= kGoalRatio * anchor->first) continue;
      ++over;
      std::printf("  over %.0f times the anchor: %s (%.1f)\n", kGoalRatio, name.c_str(),
                  ms / anchor->first);
    }
    // The times run downwards, so the first that is not the anchor's belongs to the slowest file.
    const auto slowest = std::find_if(times_.begin(), times_.end(),
                                      [](const auto& time) { return time.second != kAnchor; });
    if (slowest != times_.end())
      std::printf("anchor %.1f ms; slowest file %.1f times it; over %.0f times: %d files\n",
                  anchor->first, slowest->first / anchor->first, kGoalRatio, over);
  }

 private:
  std::vector<std::pair<double, std::string>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterAnchor();
  RegisterCorpus();
  benchmark::Initialize(&argc, argv);
  // Finalize, and with it the summary, runs inside RunSpecifiedBenchmarks after the last
  // benchmark.
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
