#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() override {
    if (state_ == State::Unopened) state_ = OpenDevice() ? State::Ready : State::Missing;
    return state_ == State::Ready;
  }

  Started Play(const std::string& path, const Samples& fallback) override {
    std::vector<Uint8> sound = LoadWave(path, spec_);
    const bool useFallback = sound.empty();
    if (useFallback) sound = ConvertSamples(fallback, spec_);
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, sound.data(), static_cast<Uint32>(sound.size()));
    return {useFallback, sound.size() / FrameSize(), spec_.freq};
  }

  void WaitUntilPlayed() override {
    const Uint64 deadline = SDL_GetTicks64() + MsFor(SDL_GetQueuedAudioSize(device_)) + kGraceMs;
    while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < deadline)
      KeepEventsRead(kPollMs);
    // The device still plays the last buffer that it took from the queue.
    KeepEventsRead(static_cast<Uint32>(MsFor(spec_.samples * FrameSize())));
  }

 private:
  enum class State { Unopened, Ready, Missing };

  bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = Wanted("SDL_AUDIO_FREQUENCY", 44100);
    wanted.format = static_cast<SDL_AudioFormat>(Wanted("SDL_AUDIO_FORMAT", AUDIO_S16SYS));
    wanted.channels = static_cast<Uint8>(Wanted("SDL_AUDIO_CHANNELS", 2));
    // 23 ms at 44.1 kHz: how late a new sound starts and the last one ends.
    wanted.samples = static_cast<Uint16>(Wanted("SDL_AUDIO_SAMPLES", 1024));
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!device_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // SDL takes a field of the device's format from its SDL_AUDIO_* variable when the field is
  // left 0; the tests set them to hear the sounds in their own format.
  static int Wanted(const char* variable, int value) { return SDL_getenv(variable) ? 0 : value; }

  Uint32 FrameSize() const { return SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels; }

  // Milliseconds that the bytes take to play, rounded up.
  Uint64 MsFor(Uint64 bytes) const {
    const Uint64 perSecond = static_cast<Uint64>(spec_.freq) * FrameSize();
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
  SDL_AudioSpec spec_{};
};

}  // namespace

std::unique_ptr<Audio> CreateSdlAudio() {
  return std::make_unique<SdlAudio>();
}

}  // namespace backend
