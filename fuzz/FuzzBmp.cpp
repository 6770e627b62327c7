// Any byte string gives a bitmap or one of the loader's errors.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/codecs/BmpFile.h"
#include "platform/system/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    DecodeBmpFile({data, size});
  } catch (const Exception&) {
  }
  return 0;
}
