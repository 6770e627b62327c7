// Any byte string taken as the records of a placeable Windows metafile draws. The input
// follows a placeable header made here, so that no checksum stands in the way.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/system/Exception.h"

namespace {

// A box of 200 by 150 units at 96 to the inch.
std::vector<std::uint8_t> PlaceableHeader() {
  std::vector<std::uint8_t> h = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 200,
                                 0,    150,  0,    96,   0, 0, 0, 0, 0, 0, 0};
  std::uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= std::uint16_t(h[2 * i] | h[2 * i + 1] << 8);
  h[20] = std::uint8_t(sum);
  h[21] = std::uint8_t(sum >> 8);
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> kPlaceable = PlaceableHeader();
  std::vector<std::uint8_t> file = kPlaceable;
  file.insert(file.end(), data, data + size);
  try {
    const MetafileHeader header = ReadMetafileHeader(file);
    RasterizeMetafile(header, header.width, header.height, header.width, header.height);
  } catch (const Exception&) {
  }
  return 0;
}
