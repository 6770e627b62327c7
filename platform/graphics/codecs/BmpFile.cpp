#include "platform/graphics/codecs/BmpFile.h"

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/DibDecode.h"
#include "platform/graphics/codecs/LittleEndian.h"

namespace {

constexpr std::size_t kFileHeader = 14;

struct PaletteLayout {
  std::uint64_t entries;  // that the file holds
  std::uint64_t bitsStart;
};

// The palette follows the headers and may be cut short by the pixels' offset, as OS/2 files
// with fewer than 2^n colours do. An offset inside the headers is taken to mean the pixels
// follow the whole palette.
PaletteLayout LayOutPalette(const DibHeader& h, std::uint64_t bitsOffset, std::size_t fileSize) {
  const std::uint64_t start = kFileHeader + h.size + h.masksSize;
  const std::uint64_t declared = DeclaredPaletteEntries(h);
  if (declared > (fileSize - start) / h.paletteEntrySize) throw EReadError();
  if (bitsOffset < start) return {declared, start + declared * h.paletteEntrySize};
  const std::uint64_t room = (bitsOffset - start) / h.paletteEntrySize;
  return {declared < room ? declared : room, bitsOffset};
}

}  // namespace

PixelImage DecodeBmpFile(std::span<const std::uint8_t> file) {
  if (file.empty()) return {};
  if (file.size() < kFileHeader) throw EReadError();
  if (file[0] != 'B' || file[1] != 'M') throw EInvalidGraphic(kBitmapNotValid);
  if (ReadU32(file.data() + 2) > file.size()) throw EReadError();
  const std::uint32_t bitsOffset = ReadU32(file.data() + 10);

  DibHeader header = ReadDibHeader(file.subspan(kFileHeader));
  // A bitmap file is drawn as GDI's StretchBlt draws it, which takes no alpha: an alpha bit
  // field only marks bits that are no colour.
  header.masks.alpha = 0;
  const PaletteLayout layout = LayOutPalette(header, bitsOffset, file.size());
  if (layout.bitsStart > file.size()) throw EReadError();
  if (header.imageSize > file.size() - layout.bitsStart) throw EReadError();

  const std::size_t paletteStart = kFileHeader + header.size + header.masksSize;
  const DibPalette palette =
      ReadDibPalette(file.subspan(paletteStart), static_cast<std::size_t>(layout.entries),
                     header.paletteEntrySize);
  return DecodeDibBits(header, palette, file.subspan(layout.bitsStart));
}
