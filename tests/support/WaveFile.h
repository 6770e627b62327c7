#pragma once
// Wave files that the tests make themselves: the plain 44-byte header and frames of a
// pattern no two neighbouring bytes share, so a device that plays them unchanged shows it.
#include <cstddef>
#include <cstdint>
#include <string>

struct WaveFormat {
  std::uint16_t tag = 1;  // 1 PCM, 6 A-law, 7 mu-law
  int channels = 1;
  int rate = 22050;
  int bits = 16;
};

std::string WaveFile(const WaveFormat& format, std::size_t frames);

// The header's offsets of the sizes it claims.
constexpr std::size_t kWaveRiffSize = 4;
constexpr std::size_t kWaveDataSize = 40;
constexpr std::size_t kWaveHeader = 44;

// The bytes with a 32-bit little-endian value written over those at offset.
std::string WithSize(std::string bytes, std::size_t offset, std::uint32_t value);
