#pragma once
// The headers that tell the two kinds of metafile apart and give the picture's size: an
// enhanced metafile's header record, or the placeable header before a Windows metafile.
#include <cstdint>
#include <span>

enum class MetafileKind { Enhanced, Windows };

struct MetafileHeader {
  MetafileKind kind = MetafileKind::Enhanced;
  // The picture's size in screen pixels, as the size rules give it (either may be 0 or
  // negative for a frame or box that is empty or turned over).
  int width = 0;
  int height = 0;

  // Enhanced: the frame in pixels of the reference device, which the picture fills.
  double frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
  // Windows: the bounding box in the metafile's own units, which the picture fills when the
  // records set no window of their own.
  int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
  int unitsPerInch = 0;  // Windows: of the box, never 0

  std::uint32_t objectCount = 0;  // slots of the object table the records may use
  // Enhanced: the whole metafile, records after the header record. Windows: the metafile
  // after the placeable header, its own header first.
  std::span<const std::uint8_t> records;
  std::size_t firstRecord = 0;  // offset of the first record in records
};

// Reads the headers. Raises "Metafile is not valid" for contents that are neither kind and
// "Stream read error" for an enhanced metafile that ends before the size its header gives.
MetafileHeader ReadMetafileHeader(std::span<const std::uint8_t> file);

// The size of the enhanced metafile header record's fixed part, and of the two Windows headers.
constexpr std::size_t kEnhancedHeaderSize = 88;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kWindowsHeaderSize = 18;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
