#pragma once
// Icon files: a directory of images of several sizes and colour depths, each a
// device-independent bitmap with a transparency mask, or a PNG image.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/codecs/PixelImage.h"

struct IconEntry {
  int width = 0;  // as the directory gives them, 256 where it says 0
  int height = 0;
  int bitCount = 0;
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// Checks the header and the directory: raises "Icon image is not valid" for a type other
// than 0 or 1, "Stream read error" when the file ends before the header, the directory or
// an image the directory announces. The images themselves are not looked at.
std::vector<IconEntry> ReadIconDirectory(std::span<const std::uint8_t> file);

// The entry Windows draws for the given size: the largest that does not exceed it (the
// smallest above it when all do), and of those the deepest colour; the first on a tie.
// Nothing for an empty directory.
std::optional<std::size_t> ChooseIconEntry(std::span<const IconEntry> entries,
                                           std::span<const std::uint8_t> file, int width,
                                           int height);

// One image at its own size, premultiplied ARGB; nothing when it cannot be decoded.
std::optional<PixelImage> DecodeIconImage(std::span<const std::uint8_t> file,
                                          const IconEntry& entry);
