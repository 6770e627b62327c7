#pragma once
// The backend's audio device, as the sound service needs it: one sound at a time, each new
// one in place of the last.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// 16-bit mono samples made in code.
struct Samples {
  int rate = 0;
  std::vector<std::int16_t> values;
};

using SamplesSource = const Samples& (*)();

// What Play started, and how long it lasts.
struct Started {
  bool fallback = false;     // the file held no sound that can be played
  std::uint64_t frames = 0;  // sample frames at rate
  int rate = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Ends the sound playing and starts the wave file, converted to the device's format. A
  // path that names no wave file the device can play, or one without a single sample frame,
  // starts the fallback instead. The device opens on the first call, at the rate of that
  // call's sound, so that a disc whose sounds share one rate plays them without resampling.
  // Nothing, on that call and every later one, when the machine has no audio device. The
  // fallback is made only when it plays: making it costs start-up time.
  virtual std::optional<Started> Play(const std::string& path, SamplesSource fallback) = 0;
  // Returns once the sound started last has been heard to its end.
  virtual void WaitUntilPlayed() = 0;
};

// As on a machine without an audio device: nothing plays.
class SilentAudio : public Audio {
 public:
  std::optional<Started> Play(const std::string&, SamplesSource) override { return std::nullopt; }
  void WaitUntilPlayed() override {}
};

}  // namespace backend
