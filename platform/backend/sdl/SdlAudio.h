#pragma once
#include <memory>

#include "platform/backend/Audio.h"

namespace backend {
// The machine's default audio device through SDL's audio queue, opened on first use.
std::unique_ptr<Audio> CreateSdlAudio();
}  // namespace backend
