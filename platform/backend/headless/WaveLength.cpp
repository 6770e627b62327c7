/*
 * Works out how many sample frames a wave file holds without reading its samples. ReadWaveLength
 * checks the RIFF header, has WaveReader walk the chunks to the format and then to the data after
 * it, and lets Frames turn the data's size into a count by the rules of the encoding. Whatever is
 * missing, cut short or not supported on the way gives an empty result.
 */
#include "platform/backend/headless/WaveLength.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace backend::headless {
namespace {

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kImaAdpcm = 0x0011;
// No encoding itself: ParseFormat replaces it with the tag that opens the sub-format GUID.
constexpr std::uint16_t kExtensible = 0xFFFE;

// The GUID of an extensible header's sub-format, after its first two bytes (the format tag).
constexpr unsigned char kGuidTail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};

// Little-endian number of up to 4 bytes: 44 AC 00 00 (hex) gives 0xAC44, 44100. The caller makes
// sure that the bytes are there.
std::uint32_t Le(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

struct Chunk {
  std::uint64_t offset = 0;  // of the chunk's contents
  std::uint64_t size = 0;    // as much of it as the file holds
};

class WaveReader {
 public:
  WaveReader(const std::string& path, std::uint64_t fileSize)
      : file_(path, std::ios::binary), fileSize_(fileSize) {}

  std::vector<unsigned char> Read(std::uint64_t offset, std::uint64_t size) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file_.seekg(static_cast<std::streamoff>(offset));
    file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A short read counts as a failure, and the stream stays failed, so later reads come back
    // empty too.
    if (!file_) bytes.clear();
    return bytes;
  }

  // The first chunk with the id at or after offset.
  std::optional<Chunk> Find(const std::string& id, std::uint64_t offset) {
    // A chunk header takes 8 bytes: the id, then the size of the contents. Each round moves on by
    // at least those 8, so the walk ends.
    while (offset + 8 <= fileSize_) {
      const std::vector<unsigned char> header = Read(offset, 8);
      if (header.empty()) return std::nullopt;
      const std::uint64_t declared = Le(header, 4, 4);
      const std::uint64_t start = offset + 8;
      // Clipped to the file: contents from byte 44 of a 1000-byte file that declare 5000 count as
      // 956.
      if (std::string(header.begin(), header.begin() + 4) == id)
        return Chunk{start, std::min(declared, fileSize_ - start)};
      // Chunks start at even offsets, so odd contents have a pad byte: 5 bytes from 44 put the
      // next chunk at 50. The declared size is used unclipped, so a chunk that runs past the end
      // stops the search.
      offset = start + declared + (declared & 1);
    }
    return std::nullopt;
  }

 private:
  std::ifstream file_;
  std::uint64_t fileSize_;
};

struct Format {
  std::uint16_t encoding = 0;
  bool extensible = false;
  std::uint32_t channels = 0;
  std::uint32_t rate = 0;
  std::uint32_t blockAlign = 0;
  std::uint32_t bits = 0;
  std::uint32_t samplesPerBlock = 0;  // ADPCM; 0 when the header does not say
};

std::optional<Format> ParseFormat(const std::vector<unsigned char>& fmt) {
  if (fmt.size() < 16) return std::nullopt;
  Format format;
  format.encoding = static_cast<std::uint16_t>(Le(fmt, 0, 2));
  format.channels = Le(fmt, 2, 2);
  format.rate = Le(fmt, 4, 4);
  format.blockAlign = Le(fmt, 12, 2);
  format.bits = Le(fmt, 14, 2);
  // The count of extra header bytes, which the plain 16-byte header lacks.
  const std::uint32_t extension = fmt.size() >= 18 ? Le(fmt, 16, 2) : 0;
  if (format.encoding == kExtensible) {
    // The GUID takes bytes 24 to 39: its first two are the tag, the other 14 are compared below.
    if (fmt.size() < 40 || extension < 22) return std::nullopt;
    if (!std::equal(std::begin(kGuidTail), std::end(kGuidTail), fmt.begin() + 26))
      return std::nullopt;
    format.extensible = true;
    // For plain encodings these bytes hold the valid bits per sample instead; Frames uses the
    // field only for ADPCM.
    format.samplesPerBlock = Le(fmt, 18, 2);
    format.encoding = static_cast<std::uint16_t>(Le(fmt, 24, 2));
  } else if (fmt.size() >= 20 && extension >= 2) {
    format.samplesPerBlock = Le(fmt, 18, 2);
  }
  // Channels and rate serve as divisors later, here and in HeadlessAudio::Play.
  if (format.channels == 0 || format.channels > 255 || format.rate == 0) return std::nullopt;
  return format;
}

// True when a block is exactly one frame: 16-bit stereo needs 4 bytes. As Frames has checked the
// bits by then, this also rules out a block size of 0 before the division.
bool PlainAligned(const Format& format) {
  return format.blockAlign * 8 == format.channels * format.bits;
}

// Sample frames in the data, or nothing for a format that SDL does not decode.
std::optional<std::uint64_t> Frames(const Format& format, std::uint64_t dataSize) {
  switch (format.encoding) {
    case kPcm:
      if (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32)
        return std::nullopt;
      break;
    case kFloat:
      if (format.bits != 32) return std::nullopt;
      break;
    case kALaw:
    case kMuLaw:
      if (format.bits != 8) return std::nullopt;
      break;
    case kMsAdpcm: {
      const std::uint32_t header = 7 * format.channels;
      if (format.extensible || format.channels > 2 || format.bits != 4 ||
          format.blockAlign < header)
        return std::nullopt;
      // Each channel's 7-byte block header carries two samples, and every further byte two more: a
      // mono block of 256 bytes holds 249 * 2 + 2 = 500.
      const std::uint32_t perBlock = format.samplesPerBlock
                                         ? format.samplesPerBlock
                                         : (format.blockAlign - header) * 2 / format.channels + 2;
      // Divides first, to drop an incomplete last block: 1000 bytes in blocks of 256 count as 3.
      return dataSize / format.blockAlign * perBlock;
    }
    case kImaAdpcm: {
      const std::uint32_t header = 4 * format.channels;
      if (format.bits != 4 || format.blockAlign < header || format.blockAlign % 4)
        return std::nullopt;
      // Here the header is 4 bytes per channel and carries one sample: 256 mono bytes give 252 * 2
      // + 1 = 505.
      const std::uint32_t perBlock = format.samplesPerBlock
                                         ? format.samplesPerBlock
                                         : (format.blockAlign - header) * 2 / format.channels + 1;
      return dataSize / format.blockAlign * perBlock;
    }
    default:
      return std::nullopt;
  }
  if (!PlainAligned(format)) return std::nullopt;
  return dataSize / format.blockAlign;
}

}  // namespace

std::optional<WaveLength> ReadWaveLength(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uint64_t fileSize = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  WaveReader reader(path, fileSize);
  const std::vector<unsigned char> riff = reader.Read(0, 12);
  if (riff.empty() || std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
      std::string(riff.begin() + 8, riff.end()) != "WAVE")
    return std::nullopt;
  const std::optional<Chunk> fmt = reader.Find("fmt ", 12);
  if (!fmt) return std::nullopt;
  const std::optional<Format> format = ParseFormat(reader.Read(fmt->offset, fmt->size));
  if (!format) return std::nullopt;
  // The search begins behind the format chunk and its pad byte, so data placed before the format
  // is not found.
  const std::optional<Chunk> data = reader.Find("data", fmt->offset + fmt->size + (fmt->size & 1));
  if (!data) return std::nullopt;
  const std::optional<std::uint64_t> frames = Frames(*format, data->size);
  if (!frames) return std::nullopt;
  return WaveLength{*frames, static_cast<int>(format->rate)};
}

}  // namespace backend::headless
