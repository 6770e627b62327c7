#include "platform/system/linux/DefaultSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 22050;
constexpr double kLength = 0.45;   // seconds
constexpr double kAttack = 0.004;  // long enough not to click
constexpr double kFadeOut = 0.03;  // so that the last sample is silence
constexpr double kPeak = 0.45;     // of full scale: a notice, not an alarm

struct Note {
  double start;      // seconds
  double frequency;  // Hz
  double decay;      // seconds for the note to fall to 1/e
};

// G5 then C6: a rising fourth, bright enough to be heard over speech.
constexpr Note kNotes[] = {{0.0, 783.99, 0.10}, {0.12, 1046.50, 0.13}};

// Mostly harmonic partials sound like a chime; the slightly sharp fourth one adds a bell's
// shimmer.
struct Partial {
  double ratio;
  double level;
};
constexpr Partial kPartials[] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.06}};

double NoteAt(const Note& note, double t) {
  const double local = t - note.start;
  if (local < 0) return 0;
  const double envelope = std::min(1.0, local / kAttack) * std::exp(-local / note.decay);
  double value = 0;
  for (const Partial& partial : kPartials)
    value +=
        partial.level * std::sin(2 * std::numbers::pi * note.frequency * partial.ratio * local);
  return envelope * value;
}

backend::Samples MakeChime() {
  const int count = static_cast<int>(kLength * kRate);
  std::vector<double> wave(static_cast<std::size_t>(count));
  double loudest = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double value = 0;
    for (const Note& note : kNotes) value += NoteAt(note, t);
    value *= std::min(1.0, static_cast<double>(count - 1 - i) / (kFadeOut * kRate));
    wave[static_cast<std::size_t>(i)] = value;
    loudest = std::max(loudest, std::abs(value));
  }
  backend::Samples chime{kRate, {}};
  chime.values.reserve(wave.size());
  for (double value : wave)
    chime.values.push_back(static_cast<std::int16_t>(std::lround(value / loudest * kPeak * 32767)));
  return chime;
}

}  // namespace

const backend::Samples& DefaultSound() {
  static const backend::Samples chime = MakeChime();
  return chime;
}
