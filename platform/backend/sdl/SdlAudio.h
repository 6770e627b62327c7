#pragma once
#include <memory>

#include "platform/backend/Audio.h"

namespace backend {
std::unique_ptr<Audio> CreateSdlAudio();
}
