// Any byte string taken as an enhanced metafile loads or raises one of the loader's errors,
// and what loads draws. The size its header gives is set to the input's, so that inputs of
// any length reach the records.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/system/Exception.h"

namespace {

constexpr int kLongestSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  if (file.size() >= 52) {
    const std::uint32_t total = std::uint32_t(file.size());
    for (int i = 0; i < 4; ++i) file[48 + i] = std::uint8_t(total >> (8 * i));
  }
  try {
    const MetafileHeader header = ReadMetafileHeader(file);
    const int longer = std::max({header.width, header.height, 1});
    const double scale = longer > kLongestSide ? double(kLongestSide) / longer : 1;
    const int width = int(std::lround(header.width * scale));
    const int height = int(std::lround(header.height * scale));
    RasterizeMetafile(header, width, height, width, height);
  } catch (const Exception&) {
  }
  return 0;
}
