#pragma once
// Sounds for the audio device: decoded, then converted to the device's own format.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"

namespace backend {

// Samples in their own format, whole frames only.
struct Sound {
  SDL_AudioSpec spec{};
  const Uint8* data = nullptr;
  Uint32 length = 0;  // bytes
  std::unique_ptr<Uint8, void (*)(Uint8*)> owned{nullptr, SDL_FreeWAV};
};

// Nothing when the path names no regular file, the file is no wave that SDL can decode, or
// it holds no whole sample frame.
std::optional<Sound> LoadWave(const std::string& path);

// The samples, not copied.
Sound ViewSamples(const Samples& samples);

// The sound in the device's format, at its exact length; empty when SDL cannot convert it.
std::vector<Uint8> Convert(const Sound& sound, const SDL_AudioSpec& device);

}  // namespace backend
