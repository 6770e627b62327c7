#include "platform/backend/windows/Win32Audio.h"

namespace backend {
namespace {

// As on a machine without an audio device: nothing plays.
class SilentAudio : public Audio {
 public:
  std::optional<Started> Play(const std::string&, SamplesSource) override { return std::nullopt; }
  void WaitUntilPlayed() override {}
};

}  // namespace

std::unique_ptr<Audio> CreateWin32Audio() {
  return std::make_unique<SilentAudio>();
}

}  // namespace backend
