#pragma once
// The backend's audio device, as the sound service needs it.
namespace backend {

class Audio {
 public:
  virtual ~Audio() = default;
};

}  // namespace backend
