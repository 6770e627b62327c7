// Any byte string gives an icon whose images decode or not, or one of the loader's errors.
// A directory may list the same large image thousands of times; drawing decodes one, so
// the chosen image and the first few are enough.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/codecs/IconFile.h"
#include "platform/system/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  try {
    const auto entries = ReadIconDirectory(file);
    if (const auto chosen = ChooseIconEntry(entries, file, 32, 32))
      DecodeIconImage(file, entries[*chosen]);
    for (std::size_t i = 0; i < entries.size() && i < 4; ++i) DecodeIconImage(file, entries[i]);
  } catch (const Exception&) {
  }
  return 0;
}
