/*
 * Builds a wave file in memory, header first and then a byte pattern that depends only on
 * position, so equal arguments give equal files.
 */
#include "tests/support/WaveFile.h"

namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WaveFile(const WaveFormat& format, std::size_t frames) {
  const int blockAlign = format.channels * ((format.bits + 7) / 8);
  const std::size_t dataSize = frames * static_cast<std::size_t>(blockAlign);
  std::string out = "RIFF";
  // Counts what follows this field: 36 header bytes and the data. Ten 16-bit mono frames are 20
  // bytes, so 56.
  Put(out, static_cast<std::uint32_t>(36 + dataSize), 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, format.tag, 2);
  Put(out, static_cast<std::uint32_t>(format.channels), 2);
  Put(out, static_cast<std::uint32_t>(format.rate), 4);
  Put(out, static_cast<std::uint32_t>(format.rate * blockAlign), 4);
  Put(out, static_cast<std::uint32_t>(blockAlign), 2);
  Put(out, static_cast<std::uint32_t>(format.bits), 2);
  out += "data";
  Put(out, static_cast<std::uint32_t>(dataSize), 4);
  // Each byte is 239 or 240 above the last, modulo 256, so neighbours differ.
  for (std::size_t i = 0; i < dataSize; ++i) out += static_cast<char>((i * 7919 + i / 251) & 0xFF);
  return out;
}

std::string WithSize(std::string bytes, std::size_t offset, std::uint32_t value) {
  std::string size;
  Put(size, value, 4);
  return bytes.replace(offset, 4, size);
}
