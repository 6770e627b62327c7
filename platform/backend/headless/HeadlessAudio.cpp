#include "platform/backend/headless/HeadlessAudio.h"

namespace backend {
std::unique_ptr<Audio> CreateHeadlessAudio() {
  return std::make_unique<Audio>();
}
}  // namespace backend
