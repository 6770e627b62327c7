#include "platform/backend/sdl/SdlWave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace backend {
namespace {

// SDL would open a fifo or a device and block on it; only a regular file is read. The file
// is opened without blocking and checked afterwards, so nothing can be swapped in between.
SDL_RWops* OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "rb") : nullptr;
  if (!file) {
    close(fd);
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
  if (!source) std::fclose(file);
  return source;
}

Uint32 FrameSize(const SDL_AudioSpec& spec) {
  return SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
}

}  // namespace

std::optional<Sound> LoadWave(const std::string& path) {
  SDL_RWops* source = OpenRegularFile(path);
  if (!source) return std::nullopt;
  Sound wave;
  Uint8* data = nullptr;
  if (!SDL_LoadWAV_RW(source, 1, &wave.spec, &data, &wave.length)) return std::nullopt;
  wave.owned.reset(data);
  wave.data = data;
  const Uint32 frameSize = FrameSize(wave.spec);
  if (frameSize == 0) return std::nullopt;
  wave.length -= wave.length % frameSize;
  if (wave.length == 0) return std::nullopt;
  return wave;
}

Sound ViewSamples(const Samples& samples) {
  Sound sound;
  sound.spec.freq = samples.rate;
  sound.spec.format = AUDIO_S16SYS;
  sound.spec.channels = 1;
  sound.data = reinterpret_cast<const Uint8*>(samples.values.data());
  sound.length = static_cast<Uint32>(samples.values.size() * sizeof(std::int16_t));
  return sound;
}

std::vector<Uint8> Convert(const Sound& sound, const SDL_AudioSpec& device) {
  SDL_AudioCVT cvt;
  const int needed =
      SDL_BuildAudioCVT(&cvt, sound.spec.format, sound.spec.channels, sound.spec.freq,
                        device.format, device.channels, device.freq);
  if (needed < 0) return {};
  // SDL converts in place in a buffer whose size is an int; a longer sound is refused.
  const std::uint64_t working =
      static_cast<std::uint64_t>(sound.length) * (needed ? cvt.len_mult : 1);
  if (working > INT_MAX) return {};
  std::vector<Uint8> buffer(working);
  std::memcpy(buffer.data(), sound.data, sound.length);
  if (!needed) return buffer;
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(sound.length);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
  return buffer;
}

}  // namespace backend
