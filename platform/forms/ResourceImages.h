#pragma once
// The program's own icon and cursor resources, as images.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct IconImage {
  int width = 0;
  int height = 0;
  int hotX = 0;  // a cursor's hot spot, from the top-left corner
  int hotY = 0;
  std::vector<std::uint32_t> argb;  // rows top-down, alpha not premultiplied
};

// The first image of a cursor file; nothing when the file is damaged.
std::optional<IconImage> ReadCursorFile(std::span<const std::uint8_t> file);
// The image of an icon file that Windows shows at 32 by 32; nothing when it is damaged.
std::optional<IconImage> ReadIconFile(std::span<const std::uint8_t> file);
// The resource MAINICON, read once; null when it is missing or damaged.
const IconImage* ProgramIcon();
