#pragma once
// How the in-process tests judge a wave file without a decoder: the length that SDL's loader
// gives the usual files (PCM of 8, 16, 24 and 32 bits, 32-bit float, A-law and mu-law, MS
// and IMA ADPCM, plain or in the extensible header), from the headers alone. Like SDL it
// plays a truncated file as far as it holds whole frames (whole blocks for ADPCM) and
// ignores the fact chunk. SDL's finer checks of the ADPCM headers are not repeated.
#include <cstdint>
#include <optional>
#include <string>

namespace backend::headless {

struct WaveLength {
  std::uint64_t frames = 0;
  int rate = 0;
};

// Nothing when the path names no regular file or no wave that SDL would load.
std::optional<WaveLength> ReadWaveLength(const std::string& path);

}  // namespace backend::headless
