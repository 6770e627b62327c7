#include "platform/backend/sdl/SdlWave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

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

std::vector<Uint8> Convert(const Uint8* data, Uint32 length, const SDL_AudioSpec& from,
                           const SDL_AudioSpec& to) {
  const Uint32 frameSize = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
  if (frameSize == 0) return {};
  length -= length % frameSize;
  if (length == 0) return {};
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format,
                                       to.channels, to.freq);
  if (needed < 0) return {};
  // SDL converts in place in a buffer whose size is an int; a longer sound is refused.
  const std::uint64_t working = static_cast<std::uint64_t>(length) * (needed ? cvt.len_mult : 1);
  if (working > INT_MAX) return {};
  std::vector<Uint8> buffer(working);
  std::memcpy(buffer.data(), data, length);
  if (!needed) return buffer;
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
  return buffer;
}

}  // namespace

std::vector<Uint8> LoadWave(const std::string& path, const SDL_AudioSpec& device) {
  SDL_RWops* source = OpenRegularFile(path);
  if (!source) return {};
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(source, 1, &spec, &data, &length)) return {};
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, SDL_FreeWAV);
  return Convert(data, length, spec, device);
}

std::vector<Uint8> ConvertSamples(const Samples& samples, const SDL_AudioSpec& device) {
  SDL_AudioSpec spec{};
  spec.freq = samples.rate;
  spec.format = AUDIO_S16SYS;
  spec.channels = 1;
  const auto* data = reinterpret_cast<const Uint8*>(samples.values.data());
  return Convert(data, static_cast<Uint32>(samples.values.size() * sizeof(std::int16_t)), spec,
                 device);
}

}  // namespace backend
