/*
 * Decodes the program's icon and cursor files into pixels with straight alpha. Both readers settle
 * on one directory entry, have the icon codec decode it and pass the result through ToIconImage.
 * The cursor reader takes its entry apart itself, as it needs the hot spot; an icon's hot spot
 * stays at 0, 0.
 */
#include "platform/forms/ResourceImages.h"

#include <algorithm>

#include "platform/graphics/codecs/IconFile.h"
#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/system/Exception.h"
#include "platform/system/SystemMetrics.h"
#include "resources/Resources.h"

namespace {

constexpr std::size_t kHeader = 6, kEntry = 16;
constexpr std::uint16_t kCursorType = 2;

// Straight alpha from the decoder's premultiplied pixels.
IconImage ToIconImage(const PixelImage& pixels) {
  IconImage image;
  image.width = pixels.Width();
  image.height = pixels.Height();
  image.argb.assign(pixels.Data(), pixels.Data() + pixels.PixelCount());
  // Pixels without an alpha channel have nothing to undo.
  if (pixels.Format() == PixelFormat::Rgb24) return image;
  for (std::uint32_t& pixel : image.argb) {
    const std::uint32_t alpha = pixel >> 24;
    // Alpha 0 would divide by zero below, and full alpha leaves the channels as they are.
    if (alpha == 0 || alpha == 0xFF) continue;
    const auto straight = [alpha](std::uint32_t channel) {
      // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 +
      // 64) / 128 = 128. The cap holds a channel greater than its alpha to 255.
      return std::min<std::uint32_t>((channel * 0xFF + alpha / 2) / alpha, 0xFF);
    };
    pixel = alpha << 24 | straight((pixel >> 16) & 0xFF) << 16 |
            straight((pixel >> 8) & 0xFF) << 8 | straight(pixel & 0xFF);
  }
  return image;
}

}  // namespace

std::optional<IconImage> ReadCursorFile(std::span<const std::uint8_t> file) {
  // These 22 bytes cover every fixed field read below, up to the entry's last four.
  if (file.size() < kHeader + kEntry) return std::nullopt;
  if (ReadU16(file.data() + 2) != kCursorType || ReadU16(file.data() + 4) == 0) return std::nullopt;
  // A cursor's directory entry holds the hot spot where an icon's holds planes and depth.
  const std::uint8_t* entry = file.data() + kHeader;
  IconEntry image;
  // A side is stored in one byte, where 0 stands for 256.
  image.width = entry[0] == 0 ? 256 : entry[0];
  image.height = entry[1] == 0 ? 256 : entry[1];
  image.size = ReadU32(entry + 8);
  image.offset = ReadU32(entry + 12);
  // The offset is checked first, so the subtraction cannot go below zero.
  if (image.offset > file.size() || image.size > file.size() - image.offset) return std::nullopt;
  const auto pixels = DecodeIconImage(file, image);
  if (!pixels || pixels->PixelCount() == 0) return std::nullopt;
  IconImage cursor = ToIconImage(*pixels);
  cursor.hotX = ReadU16(entry + 4);
  cursor.hotY = ReadU16(entry + 6);
  return cursor;
}

std::optional<IconImage> ReadIconFile(std::span<const std::uint8_t> file) {
  try {
    const std::vector<IconEntry> entries = ReadIconDirectory(file);
    const auto chosen =
        ChooseIconEntry(entries, file, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    if (!chosen) return std::nullopt;
    const auto pixels = DecodeIconImage(file, entries[*chosen]);
    if (!pixels || pixels->PixelCount() == 0) return std::nullopt;
    return ToIconImage(*pixels);
  } catch (const Exception&) {
    // An error raised while reading or decoding becomes the same empty result as an icon not
    // found.
    return std::nullopt;
  }
}

const IconImage* ProgramIcon() {
  // Failure is kept too: a missing or damaged icon is not looked for again.
  static const std::optional<IconImage> icon = [] {
    const auto resource = FindProgramResource("MAINICON");
    return resource ? ReadIconFile(*resource) : std::nullopt;
  }();
  return icon ? &*icon : nullptr;
}
