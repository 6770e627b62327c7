#pragma once
// The backend's audio device, as the sound service needs it: one sound at a time, each new
// one in place of the last.
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// 16-bit mono samples made in code.
struct Samples {
  int rate = 0;
  std::vector<std::int16_t> values;
};

// What Play started, and how long it lasts.
struct Started {
  bool fallback = false;     // the file held no sound that can be played
  std::uint64_t frames = 0;  // sample frames at rate
  int rate = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Opens the device on the first call. False, on that call and every later one, when the
  // machine has no audio device; the other calls must not be made then.
  virtual bool Open() = 0;
  // Ends the sound playing and starts the wave file, converted to the device's format. A
  // path that names no wave file the device can play, or one without a single sample frame,
  // starts the fallback instead.
  virtual Started Play(const std::string& path, const Samples& fallback) = 0;
  // Returns once the sound started last has been heard to its end.
  virtual void WaitUntilPlayed() = 0;
};

}  // namespace backend
