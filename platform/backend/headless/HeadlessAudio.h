#pragma once
// The audio device of the in-process tests: it plays nothing, records what it was asked to
// play, and lets time pass on the headless clock while a caller waits for a sound's end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"

namespace backend {
std::unique_ptr<Audio> CreateHeadlessAudio();
}

namespace backend::headless {

struct PlayedSound {
  std::string path;           // the file asked for, as the sound service resolved it
  bool defaultSound = false;  // the file held no sound that can be played: the fallback played
  std::uint64_t frames = 0;
  int rate = 0;
  std::uint64_t lengthMs = 0;     // rounded up
  std::uint64_t startedAtMs = 0;  // on the headless clock
  std::uint64_t endedAtMs = 0;    // earlier than startedAtMs + lengthMs when the next cut it off
  bool waitedFor = false;         // the caller waited for its end
};

class HeadlessAudio : public Audio {
 public:
  std::optional<Started> Play(const std::string& path, SamplesSource fallback) override;
  void WaitUntilPlayed() override;

  // For the tests.
  void Reset();
  bool hasDevice = true;  // false: the machine has no audio device
  std::vector<PlayedSound> played;
};

// The headless backend's audio device.
HeadlessAudio& AudioDevice();

}  // namespace backend::headless
