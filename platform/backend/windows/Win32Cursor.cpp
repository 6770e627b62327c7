/*
 * Turns a resource of the running program or a pair of one-bit planes into a cursor handle wrapped
 * in a Win32Cursor, and gives null when Windows yields no handle.
 */
#include "platform/backend/windows/Win32Cursor.h"

#include <vector>

namespace backend {

// The program's cursor resources are all 32 by 32.
constexpr int kResourceCursorSide = 32;

std::unique_ptr<Cursor> LoadResourceCursor(const std::string& name, int scalePer96) {
  HMODULE module = GetModuleHandleA(nullptr);
  if (scalePer96 == 96) {
    HCURSOR cursor = LoadCursorA(module, name.c_str());
    if (!cursor) return nullptr;
    return std::make_unique<Win32Cursor>(cursor, true);
  }
  // Multiplying before dividing keeps fractional scales: 144 gives 32 * 144 / 96 = 48, where 144 /
  // 96 first would round down to 1.
  const int side = kResourceCursorSide * scalePer96 / 96;
  HANDLE cursor = LoadImageA(module, name.c_str(), IMAGE_CURSOR, side, side, 0);
  if (!cursor) return nullptr;
  return std::make_unique<Win32Cursor>(static_cast<HCURSOR>(cursor), true);
}

std::unique_ptr<Cursor> CursorFromShape(const CursorShape& shape) {
  // Windows' planes: AND 1 keeps the screen, else XOR 0 is black and 1 white. Their rows
  // are padded to 16 bits.
  const int rowBytes = shape.width / 8;
  // Rounds up to an even count: a width of 24 has 3 bytes a row, padded to 4.
  const int paddedBytes = (rowBytes + 1) / 2 * 2;
  std::vector<std::uint8_t> andPlane(static_cast<std::size_t>(paddedBytes) * shape.height, 0xFF);
  std::vector<std::uint8_t> xorPlane(andPlane.size(), 0);
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < rowBytes; ++x) {
      const std::size_t from = static_cast<std::size_t>(y) * rowBytes + x;
      const std::size_t to = static_cast<std::size_t>(y) * paddedBytes + x;
      // A set mask bit makes the pixel opaque, and a set data bit then makes it black: mask 1100
      // with data 1000 gives AND 0011 and XOR 0100, so black, white and two see-through pixels.
      andPlane[to] = static_cast<std::uint8_t>(~shape.mask[from]);
      xorPlane[to] = static_cast<std::uint8_t>(shape.mask[from] & ~shape.data[from]);
    }
  }
  HCURSOR cursor = CreateCursor(GetModuleHandleA(nullptr), shape.hotX, shape.hotY, shape.width,
                                shape.height, andPlane.data(), xorPlane.data());
  if (!cursor) return nullptr;
  return std::make_unique<Win32Cursor>(cursor, true);
}

}  // namespace backend
