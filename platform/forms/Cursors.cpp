#include "platform/forms/Cursors.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/MenuScale.h"
#include "platform/forms/ResourceImages.h"
#include "resources/Resources.h"

struct ModuleHandle {};

// The window system's shape is made when the handle is first put in force: making it opens
// the display, and the application's name must reach the window system before that.
struct CursorHandle {
  std::string name;                              // of the resource
  const backend::CursorShape* source = nullptr;  // as read once a run, shared by every handle
  bool arrow = false;
  int heightBelowHotSpot = 0;
  bool made = false;
  std::unique_ptr<backend::Cursor> shape;
  int madePer96 = 96;  // the scale the shape was made at
};

namespace {

const ModuleHandle ProgramModule;
// The standard arrow reaches about this far below its tip.
constexpr int kArrowHeight = 20;

HCURSOR InForce = nullptr;
bool Applied = false;  // whether InForce has been handed to the window system yet

int HeightBelowHotSpot(const IconImage& image) {
  for (int y = image.height - 1; y >= image.hotY; --y)
    for (int x = 0; x < image.width; ++x)
      if (image.argb[static_cast<std::size_t>(y) * image.width + x] >> 24)
        return y - image.hotY + 1;
  return 0;
}

bool Bit(const std::vector<std::uint8_t>& bits, std::size_t rowBytes, int x, int y) {
  return (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
}

// The shape enlarged to the scale, every pixel repeated.
backend::CursorShape Enlarged(const backend::CursorShape& shape, TScale scale) {
  if (scale.Unit()) return shape;
  backend::CursorShape large;
  const int width = static_cast<int>(scale.ToScreen(shape.width));
  large.width = (width + 7) / 8 * 8;
  large.height = static_cast<int>(scale.ToScreen(shape.height));
  large.hotX = static_cast<int>(scale.ToScreen(shape.hotX));
  large.hotY = static_cast<int>(scale.ToScreen(shape.hotY));
  const std::size_t from = static_cast<std::size_t>(shape.width / 8);
  const std::size_t to = static_cast<std::size_t>(large.width / 8);
  large.data.assign(to * large.height, 0);
  large.mask.assign(to * large.height, 0);
  for (int y = 0; y < large.height; ++y) {
    const int sy = static_cast<int>(scale.FromScreen(y));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(scale.FromScreen(x));
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if (Bit(shape.data, from, sx, sy)) large.data[y * to + x / 8] |= bit;
      if (Bit(shape.mask, from, sx, sy)) large.mask[y * to + x / 8] |= bit;
    }
  }
  return large;
}

struct TReadCursor {
  backend::CursorShape source;
  int heightBelowHotSpot = 0;
};

// Every button loads the same two cursors: each resource is read once a run, known by where
// its bytes lie in the program, and its handles share what was read. Never destroyed, as
// handles may outlive the program's static objects.
const std::optional<TReadCursor>& ReadCursorOnce(std::span<const std::uint8_t> resource) {
  static auto& read = *new std::map<const std::uint8_t*, std::optional<TReadCursor>>;
  const auto [at, added] = read.try_emplace(resource.data());
  if (!added) return at->second;
  if (const auto image = ReadCursorFile(resource))
    at->second = TReadCursor{CursorShapeOf(*image), HeightBelowHotSpot(*image)};
  return at->second;
}

const backend::Cursor* ShapeOf(CursorHandle& handle) {
  auto& machine = backend::Current();
  if (handle.arrow) return machine.ArrowCursor();
  // The program's own shapes at the menu's scale, so that the finger points where the
  // menu's pixels are; made again when the window went onto a monitor of another scale.
  const TScale scale = MenuScale();
  if (!handle.made || handle.madePer96 != scale.per96) {
    handle.shape = machine.LoadProgramCursor(handle.name, scale.per96);
    if (!handle.shape) handle.shape = machine.CreateCursor(Enlarged(*handle.source, scale));
  }
  handle.made = true;
  handle.madePer96 = scale.per96;
  return handle.shape.get();
}

}  // namespace

const HINSTANCE HInstance = &ProgramModule;

backend::CursorShape CursorShapeOf(const IconImage& image) {
  backend::CursorShape shape;
  shape.width = (image.width + 7) / 8 * 8;
  shape.height = image.height;
  shape.hotX = image.hotX;
  shape.hotY = image.hotY;
  const std::size_t rowBytes = static_cast<std::size_t>(shape.width / 8);
  shape.data.assign(rowBytes * shape.height, 0);
  shape.mask.assign(rowBytes * shape.height, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.argb[static_cast<std::size_t>(y) * image.width + x];
      if ((pixel >> 24) < 0x80) continue;
      const std::size_t at = y * rowBytes + x / 8;
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      const unsigned light = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
      shape.mask[at] |= bit;
      if (light < 3 * 0x80) shape.data[at] |= bit;
    }
  }
  return shape;
}

HCURSOR LoadCursorA(HINSTANCE hInstance, const char* lpCursorName) {
  if (hInstance != HInstance || !lpCursorName) return nullptr;
  const auto resource = FindProgramResource(lpCursorName);
  if (!resource) return nullptr;
  const std::optional<TReadCursor>& read = ReadCursorOnce(*resource);
  if (!read) return nullptr;
  auto* handle = new CursorHandle;
  handle->name = lpCursorName;
  handle->source = &read->source;
  handle->heightBelowHotSpot = read->heightBelowHotSpot;
  return handle;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  const HCURSOR previous = InForce;
  if (Applied && hCursor == InForce) return previous;
  InForce = hCursor;
  Applied = true;
  // A shape the window system cannot make shows as the empty handle does.
  backend::Current().SetCursor(hCursor ? ShapeOf(*hCursor) : nullptr);
  return previous;
}

HCURSOR GetCursor() {
  return InForce;
}

bool DestroyCursor(HCURSOR hCursor) {
  if (!hCursor || hCursor == ArrowCursor()) return false;
  if (hCursor == InForce) SetCursor(ArrowCursor());
  delete hCursor;
  return true;
}

HCURSOR ArrowCursor() {
  // Never destroyed, as the system's own cursors are not.
  static const HCURSOR arrow = new CursorHandle{{}, nullptr, true, kArrowHeight, true, nullptr};
  return arrow;
}

int CursorHeightBelowHotSpot() {
  return InForce ? InForce->heightBelowHotSpot : 0;
}
