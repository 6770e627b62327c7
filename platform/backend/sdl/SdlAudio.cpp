#include "platform/backend/sdl/SdlAudio.h"

namespace backend {
std::unique_ptr<Audio> CreateSdlAudio() {
  return std::make_unique<Audio>();
}
}  // namespace backend
