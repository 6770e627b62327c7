#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <bit>

#include "platform/backend/sdl/EndRequests.h"
#include "platform/backend/sdl/SdlWave.h"

namespace backend {
namespace {

constexpr Uint32 kPollMs = 5;
// A device that stops taking samples (unplugged, say) must not hold the caller for ever.
constexpr Uint64 kGraceMs = 1000;

class SdlAudio : public Audio {
 public:
  ~SdlAudio() override {
    if (state_ != State::Ready) return;
    SDL_CloseAudioDevice(device_);
    QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::optional<Started> Play(const std::string& path, SamplesSource fallback) override {
    if (state_ == State::Missing) return std::nullopt;
    const std::optional<Sound> wave = LoadWave(path);
    if (state_ == State::Unopened && !OpenDevice(wave ? wave->layout.freq : fallback().rate))
      return std::nullopt;
    std::vector<Uint8> bytes = wave ? Convert(*wave, deviceLayout_) : std::vector<Uint8>();
    const bool useFallback = bytes.empty();
    if (useFallback) bytes = Convert(ViewSamples(fallback()), deviceLayout_);
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, bytes.data(), static_cast<Uint32>(bytes.size()));
    return Started{useFallback, bytes.size() / FrameSize(), deviceLayout_.freq};
  }

  void WaitUntilPlayed() override {
    if (state_ != State::Ready) return;
    const Uint64 deadline = SDL_GetTicks64() + MsFor(SDL_GetQueuedAudioSize(device_)) + kGraceMs;
    while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < deadline)
      KeepEventsRead(kPollMs);
    // The device still plays the last buffer that it took from the queue.
    KeepEventsRead(static_cast<Uint32>(MsFor(deviceLayout_.samples * FrameSize())));
  }

 private:
  enum class State { Unopened, Ready, Missing };

  // At the rate of the first sound, so that a disc whose sounds share a rate plays them
  // without resampling (SDL's costs some milliseconds per second of sound); kept within the
  // usual rates, so that a later sound is not played at some odd one.
  bool OpenDevice(int soundRate) {
    state_ = State::Missing;
    const int rate = std::clamp(soundRate, 22050, 48000);
    if (!InitSubSystem(SDL_INIT_AUDIO)) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = Wanted("SDL_AUDIO_FREQUENCY", rate);
    wanted.format = static_cast<SDL_AudioFormat>(Wanted("SDL_AUDIO_FORMAT", AUDIO_S16SYS));
    wanted.channels = static_cast<Uint8>(Wanted("SDL_AUDIO_CHANNELS", 2));
    // About 25 ms: how late a new sound starts and the last one ends.
    wanted.samples = static_cast<Uint16>(Wanted(
        "SDL_AUDIO_SAMPLES", static_cast<int>(std::bit_floor(static_cast<unsigned>(rate / 40)))));
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &deviceLayout_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!device_) {
      QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    state_ = State::Ready;
    return true;
  }

  // SDL takes a field of the device's format from its SDL_AUDIO_* variable when the field is
  // left 0; the tests set them to hear the sounds in their own format.
  static int Wanted(const char* variable, int value) { return SDL_getenv(variable) ? 0 : value; }

  Uint32 FrameSize() const {
    return SDL_AUDIO_BITSIZE(deviceLayout_.format) / 8 * deviceLayout_.channels;
  }

  // Milliseconds that the bytes take to play, rounded up.
  Uint64 MsFor(Uint64 bytes) const {
    const Uint64 perSecond = static_cast<Uint64>(deviceLayout_.freq) * FrameSize();
    return (bytes * 1000 + perSecond - 1) / perSecond;
  }

  // While the caller waits, the window system's events are still read into SDL's queue, and
  // not dispatched, so that SDL goes on counting double-clicks.
  static void KeepEventsRead(Uint32 ms) {
    const Uint64 end = SDL_GetTicks64() + ms;
    do {
      SDL_PumpEvents();
      const Uint64 now = SDL_GetTicks64();
      if (now < end) SDL_Delay(static_cast<Uint32>(std::min<Uint64>(end - now, kPollMs)));
    } while (SDL_GetTicks64() < end);
  }

  State state_ = State::Unopened;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec deviceLayout_{};
};

}  // namespace

std::unique_ptr<Audio> CreateSdlAudio() {
  return std::make_unique<SdlAudio>();
}

}  // namespace backend
