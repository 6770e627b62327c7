#pragma once
// Sounds in the audio device's own format, ready to be queued.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"

namespace backend {

// The wave file's samples converted to the device's format, at their exact length; empty
// when the path names no regular file, the file is no wave that SDL can decode, or it holds
// no whole sample frame.
std::vector<Uint8> LoadWave(const std::string& path, const SDL_AudioSpec& device);

std::vector<Uint8> ConvertSamples(const Samples& samples, const SDL_AudioSpec& device);

}  // namespace backend
