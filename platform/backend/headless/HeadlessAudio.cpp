/*
 * Plays nothing but keeps records: Play takes a sound's length from its wave headers, or from the
 * fallback, and notes it against the headless clock. WaitUntilPlayed moves that clock to the end
 * of the last record.
 */
#include "platform/backend/headless/HeadlessAudio.h"

#include <algorithm>

#include "platform/backend/headless/Headless.h"
#include "platform/backend/headless/WaveLength.h"

namespace backend {

std::unique_ptr<Audio> CreateHeadlessAudio() {
  return std::make_unique<headless::HeadlessAudio>();
}

namespace headless {

std::optional<Started> HeadlessAudio::Play(const std::string& path, SamplesSource fallback) {
  if (!hasDevice) return std::nullopt;
  const std::optional<WaveLength> wave = ReadWaveLength(path);
  const Started started = wave && wave->frames > 0
                              ? Started{false, wave->frames, wave->rate}
                              : Started{true, fallback().values.size(), fallback().rate};
  const std::uint64_t now = Instance().TicksMs();
  // A new sound cuts off the last: one of 500 ms started at 0 ends at 200 if the next starts then,
  // while one already over keeps its earlier end.
  if (!played.empty()) played.back().endedAtMs = std::min(played.back().endedAtMs, now);
  const std::uint64_t rate = static_cast<std::uint64_t>(started.rate);
  // Rounded up, so that one frame at 22050 Hz lasts 1 ms and not 0.
  const std::uint64_t lengthMs = (started.frames * 1000 + rate - 1) / rate;
  played.push_back(
      {path, started.fallback, started.frames, started.rate, lengthMs, now, now + lengthMs, false});
  return started;
}

void HeadlessAudio::WaitUntilPlayed() {
  if (played.empty()) return;
  PlayedSound& sound = played.back();
  const std::uint64_t now = Instance().TicksMs();
  // A second wait adds no time: the clock has already reached the end.
  if (sound.endedAtMs > now) Instance().AdvanceTime(sound.endedAtMs - now);
  sound.waitedFor = true;
}

void HeadlessAudio::Reset() {
  hasDevice = true;
  played.clear();
}

HeadlessAudio& AudioDevice() {
  return static_cast<HeadlessAudio&>(Instance().GetAudio());
}

}  // namespace headless
}  // namespace backend
