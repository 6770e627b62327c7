/*
 * Flattens a premultiplied pixel onto white paper, so that raster operations see plain colours.
 */
#include "platform/graphics/metafile/PixelOps.h"

std::uint32_t OnWhite(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 255) return pixel & 0xFFFFFF;
  if (alpha == 0) return 0xFFFFFF;
  // Premultiplied channels need only the paper's share added: 0x80800000 becomes 0xFF7F7F.
  const std::uint32_t paper = 255 - alpha;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = ((pixel >> shift) & 0xFF) + paper;
    result |= (channel > 255 ? 255 : channel) << shift;
  }
  return result;
}
