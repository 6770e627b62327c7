#pragma once
#include <memory>

#include "platform/backend/Audio.h"

namespace backend {
// The audio device for the layers that ask the backend for one. The sound service of the
// Windows program plays through the system's own sndPlaySoundA instead and never asks.
std::unique_ptr<Audio> CreateWin32Audio();
}  // namespace backend
