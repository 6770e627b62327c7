/*
 * Compares a metafile record's counts, sizes and offsets with the number of bytes it has, changing
 * nothing. Each Holds switches on the record's type or function and passes the layout's offsets to
 * a helper or to the reader's own range tests. A field past the end reads as 0, so a count must be
 * known to be present before 0 can mean none. Counted items are measured with HoldsItems, which
 * divides the bytes left instead of multiplying the count. Where one part follows another, the
 * first is tested before its length is used to find the second.
 */
#include "platform/graphics/metafile/RecordHolds.h"

#include "platform/graphics/metafile/RecordLayout.h"
#include "platform/graphics/metafile/RecordTypes.h"

namespace {

using Record = RecordReader;

// A bitmap's height may be negative (rows stored top down), and only its size matters here. The
// callers pass 32-bit values, so the 64-bit parameter lets even -2147483648 be negated.
std::uint64_t Magnitude(std::int64_t v) {
  return static_cast<std::uint64_t>(v < 0 ? -v : v);
}

// The bytes a row of pixels takes: whole 32-bit words.
std::uint64_t RowBytes(std::uint64_t width, std::uint64_t bitCount) {
  // Adding 31 rounds up: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12 bytes.
  return (width * bitCount + 31) / 32 * 4;
}

constexpr std::uint32_t kRgb = 0, kBitfields = 3;  // the uncompressed forms

}  // namespace

namespace emr {
namespace {

using namespace field;

// One type byte for each point follows the whole array of points. With 3 points of 4 bytes, the
// points take bytes 28 to 40 and the types 40 to 43.
bool PolyDrawHolds(const Record& r, std::uint64_t pointSize) {
  if (!r.Reaches(kPolyPoints)) return false;
  const std::uint64_t points = r.U32(kPolyCount);
  return r.HoldsItems(kPolyPoints, points, pointSize) &&
         r.HoldsItems(kPolyPoints + points * pointSize, points, 1);
}

// The bytes a bitmap's pixels take by its header at `header`, or 0 when GDI decodes them
// (compressed forms) and bounds its own reading.
std::uint64_t UncompressedBitsSize(const Record& r, std::uint64_t header) {
  const std::uint32_t compression = r.U32(header + dib::field::kCompression);
  if (compression != kRgb && compression != kBitfields) return 0;
  return RowBytes(Magnitude(r.S32(header + dib::field::kWidth)),
                  r.U16(header + dib::field::kBitCount)) *
         Magnitude(r.S32(header + dib::field::kHeight));
}

// A bitmap given by its fields from `fields` on: its header and pixels inside the record;
// none is fine.
bool BitmapHolds(const Record& r, std::uint64_t fields) {
  if (!r.Reaches(fields + kBitmapFields)) return false;
  const std::uint32_t offBmi = r.U32(fields + kInfoOffset), cbBmi = r.U32(fields + kInfoSize);
  const std::uint32_t offBits = r.U32(fields + kBitsOffset), cbBits = r.U32(fields + kBitsSize);
  if (cbBmi == 0) return true;
  // cbBmi is the header's size as the record gives it, headerSize as the header itself does. The
  // first must fit the record before the second is read. The second must then be from 40 to cbBmi,
  // so a 12-byte core header, which DibHolds takes, is refused here.
  if (cbBmi < dib::field::kInfoHeaderSize || !r.Has(offBmi, cbBmi)) return false;
  if (!r.Has(offBits, cbBits)) return false;
  const std::uint32_t headerSize = r.U32(offBmi);
  if (headerSize < dib::field::kInfoHeaderSize || headerSize > cbBmi) return false;
  return UncompressedBitsSize(r, offBmi) <= cbBits;
}

// One text of an EMRTEXT at `text`: its characters and their advances inside the record.
bool TextHolds(const Record& r, std::uint64_t text, std::uint64_t charSize) {
  constexpr std::uint32_t kPdy = 0x2000;
  if (!r.Reaches(text + kTextSize)) return false;
  const std::uint32_t chars = r.U32(text + kTextChars);
  const std::uint32_t offString = r.U32(text + kTextString);
  const std::uint32_t options = r.U32(text + kTextOptions);
  const std::uint32_t offDx = r.U32(text + kTextAdvances);
  if (!r.HoldsItems(offString, chars, charSize)) return false;
  // With kPdy each character has two advances, so 5 characters need 10, or 40 bytes. chars is
  // widened before doubling because 0x80000000 * 2 would wrap to 0 in 32 bits.
  const std::uint64_t advances = (options & kPdy) ? 2 * std::uint64_t{chars} : chars;
  return offDx == 0 || r.HoldsItems(offDx, advances, 4);
}

bool PolyTextHolds(const Record& r, std::uint64_t charSize) {
  if (!r.Reaches(kPolyTexts)) return false;
  const std::uint64_t texts = r.U32(kPolyTextCount);
  if (!r.HoldsItems(kPolyTexts, texts, kTextSize)) return false;
  for (std::uint64_t i = 0; i < texts; ++i)
    if (!TextHolds(r, kPolyTexts + i * kTextSize, charSize)) return false;
  return true;
}

bool SmallTextHolds(const Record& r) {
  constexpr std::uint32_t kNoRect = 0x100, kSmallChars = 0x200;
  if (!r.Reaches(kSmallTextRect)) return false;
  const std::uint32_t chars = r.U32(kSmallTextChars), options = r.U32(kSmallTextOptions);
  // The characters start at 36 without a rectangle and at 52 with one. HoldsItems tests that start
  // even for 0 characters, so a promised rectangle must be whole.
  const std::uint64_t text = kSmallTextRect + ((options & kNoRect) ? 0 : kSmallTextRectSize);
  return r.HoldsItems(text, chars, (options & kSmallChars) ? 1 : 2);
}

bool ExtCreatePenHolds(const Record& r) {
  return r.Reaches(kPenStyles) && r.HoldsItems(kPenStyles, r.U32(kPenStyleCount), 4) &&
         BitmapHolds(r, kExtPenBitmap);
}

// The points of the poly records, of pointSize bytes each.
bool PolyHolds(const Record& r, std::uint64_t pointSize) {
  return r.Reaches(kPolyPoints) && r.HoldsItems(kPolyPoints, r.U32(kPolyCount), pointSize);
}

// The polygons' counts and points; the polygons take no more points than there are.
bool PolyPolyHolds(const Record& r, std::uint64_t pointSize) {
  if (!r.Reaches(kPolygonCounts)) return false;
  const std::uint64_t polygons = r.U32(kPolygons), points = r.U32(kPolyPolyPoints);
  if (!r.HoldsItems(kPolygonCounts, polygons, 4)) return false;
  if (!r.HoldsItems(kPolygonCounts + polygons * 4, points, pointSize)) return false;
  // A 64-bit sum keeps large 32-bit counts from wrapping to a small total. Counts of 3 and 4 use 7
  // points: a record of 8 points passes with one left over, one of 6 fails.
  std::uint64_t used = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) used += r.U32(kPolygonCounts + i * 4);
  return used <= points;
}

// A gradient's vertices and its shapes' vertex indexes.
bool GradientHolds(const Record& r) {
  constexpr std::uint32_t kTriangle = 2;
  if (!r.Reaches(kGradientData)) return false;
  const std::uint64_t vertices = r.U32(kGradientVertices), shapes = r.U32(kGradientShapes);
  // A triangle names three vertices and any other shape two, by 4-byte indexes. With 4 vertices
  // and 2 triangles, the vertices take bytes 36 to 100 and the indexes 100 to 124.
  const std::uint64_t corners = r.U32(kGradientMode) == kTriangle ? 3 : 2;
  if (!r.HoldsItems(kGradientData, vertices, kVertexSize)) return false;
  return r.HoldsItems(kGradientData + vertices * kVertexSize, shapes, corners * 4);
}

// The plain object records: the slot, and nothing counted.
constexpr std::uint64_t kObjectRecordSize = kObjectIndex + 4;

}  // namespace

bool HoldsRegion(const Record& r, std::uint64_t sizeField, std::uint64_t data) {
  const std::uint32_t size = r.U32(sizeField);
  // A size below 32 must be refused before the next line, where the unsigned subtraction would
  // wrap to a huge number. A size of 64 leaves room for (64 - 32) / 16 = 2 rectangles.
  if (!r.Reaches(data) || !r.HoldsItems(data, size, 1) || size < kRegionHeader) return false;
  return r.U32(data + kRegionCount) <= (size - kRegionHeader) / kRegionRect;
}

bool Holds(std::uint32_t type, const Record& r) {
  switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
      return PolyHolds(r, 8);
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      return PolyHolds(r, 4);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
      return PolyPolyHolds(r, 8);
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      return PolyPolyHolds(r, 4);
    case EMR_POLYDRAW:
      return PolyDrawHolds(r, 8);
    case EMR_POLYDRAW16:
      return PolyDrawHolds(r, 4);
    case EMR_EXTTEXTOUTA:
      return TextHolds(r, kExtText, 1);
    case EMR_EXTTEXTOUTW:
      return TextHolds(r, kExtText, 2);
    case EMR_POLYTEXTOUTA:
      return PolyTextHolds(r, 1);
    case EMR_POLYTEXTOUTW:
      return PolyTextHolds(r, 2);
    case EMR_SMALLTEXTOUT:
      return SmallTextHolds(r);
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
      return r.Reaches(kBlitSourceSize) && BitmapHolds(r, kBlitBitmap);
    case EMR_MASKBLT:
      return r.Reaches(kMaskBltSize) && BitmapHolds(r, kMaskBltBitmap) &&
             BitmapHolds(r, kMaskBltMask);
    case EMR_PLGBLT:
      return r.Reaches(kPlgBltSize) && BitmapHolds(r, kPlgBltBitmap) && BitmapHolds(r, kPlgBltMask);
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
      return r.Reaches(kDibFixed) && BitmapHolds(r, kDibBitmap);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
      return r.Reaches(kPatternSize) && BitmapHolds(r, kPatternBitmap);
    case EMR_EXTCREATEPEN:
      return ExtCreatePenHolds(r);
    case EMR_CREATEPEN:
      return r.Reaches(kPenSize);
    case EMR_CREATEBRUSHINDIRECT:
      return r.Reaches(kBrushSize);
    case EMR_EXTCREATEFONTINDIRECTW:
      return r.Reaches(kFontSize);
    case EMR_CREATEPALETTE:
      return r.Reaches(kPaletteEntries) && r.HoldsItems(kPaletteEntries, r.U16(kPaletteCount), 4);
    case EMR_SETPALETTEENTRIES:
      return r.Reaches(kSetEntries) && r.HoldsItems(kSetEntries, r.U32(kSetEntriesCount), 4);
    case EMR_RESIZEPALETTE:
    case EMR_CREATECOLORSPACE:
    case EMR_DELETECOLORSPACE:
    case EMR_CREATECOLORSPACEW:
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
    case EMR_DELETEOBJECT:
    case EMR_SETCOLORSPACE:
      return r.Reaches(kObjectRecordSize);
    // These region records share the size field at 24, but the region starts after whatever else
    // its kind carries: at 32 after a brush's slot, at 40 after a slot and a frame's size, at 28
    // after neither.
    case EMR_FILLRGN:
      return HoldsRegion(r, kRegionSize, kFillRegion);
    case EMR_FRAMERGN:
      return HoldsRegion(r, kRegionSize, kFrameRegion);
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
      return HoldsRegion(r, kRegionSize, kPaintRegion);
    // The fixed part is tested first because a record cut off before its size field would read a
    // size of 0 and pass as one that has no region.
    case EMR_EXTSELECTCLIPRGN:
      // No region resets the clip.
      return r.Reaches(kClipRegion) &&
             (r.U32(kClipRegionSize) == 0 || HoldsRegion(r, kClipRegionSize, kClipRegion));
    case EMR_GDICOMMENT:
      return r.Reaches(kCommentData) && r.HoldsItems(kCommentData, r.U32(kCommentSize), 1);
    case EMR_GRADIENTFILL:
      return GradientHolds(r);
    default:
      return true;
  }
}

}  // namespace emr

namespace meta {
namespace {

using namespace field;

constexpr std::uint16_t kPaletteColours = 1;  // DIB_PAL_COLORS: the colour table is indexes

// A device-independent bitmap from `at` to the record's end: its header, colour table and
// (uncompressed) pixels inside the record.
bool DibHolds(const Record& r, std::uint64_t at, std::uint16_t usage) {
  using namespace dib::field;
  const std::uint32_t headerSize = r.U32(at);
  std::uint64_t width = 0, height = 0, bitCount = 0, colours = 0, masks = 0;
  std::uint32_t compression = 0;
  if (headerSize == kCoreHeaderSize) {
    width = r.U16(at + kCoreWidth);
    height = r.U16(at + kCoreHeight);
    bitCount = r.U16(at + kCoreBitCount);
  } else if (headerSize >= kInfoHeaderSize) {
    width = Magnitude(r.S32(at + kWidth));
    height = Magnitude(r.S32(at + kHeight));
    bitCount = r.U16(at + kBitCount);
    compression = r.U32(at + kCompression);
    colours = r.U32(at + kColorsUsed);
    // In this form three 32-bit colour masks follow the 40-byte header. A longer header counts
    // them in its own size, so adding 12 there would place the colour table too far on.
    if (compression == kBitfields && headerSize == kInfoHeaderSize) masks = 12;
  } else {
    return false;
  }
  // The fields above are read before this test, which works because reads past the end give 0.
  // Their values are used only once the whole header is known to be inside.
  if (!r.Reaches(at + headerSize)) return false;
  // A count of 0 means the full table for the depth: 8 bits give 256 colours, 1024 bytes at 4
  // bytes each. Above 8 bits it means no table.
  if (colours == 0 && bitCount <= 8) colours = std::uint64_t{1} << bitCount;
  const std::uint64_t entry =
      usage == kPaletteColours ? 2 : (headerSize == kCoreHeaderSize ? 3 : 4);
  const std::uint64_t table = at + headerSize + masks;
  if (!r.HoldsItems(table, colours, entry)) return false;
  const std::uint64_t bits = table + colours * entry;
  if (compression != kRgb && compression != kBitfields) return true;  // GDI bounds its decoding
  // Each row is one item, so height and row size are never multiplied: 10 rows of 3 pixels at 24
  // bits are 10 items of 12 bytes after the table.
  return height == 0 || r.HoldsItems(bits, height, RowBytes(width, bitCount));
}

// The old device-dependent bitmap at `at`: its rows inside the record.
bool Bitmap16Holds(const Record& r, std::uint64_t at) {
  return r.Reaches(at + kBitmap16Bits) &&
         r.HoldsItems(at + kBitmap16Bits, r.U16(at + kBitmap16Height),
                      r.U16(at + kBitmap16RowBytes));
}

// A bit block record carries its bitmap when it is longer than its fixed parameters, whose
// count of words is its function's high byte.
bool CarriesBitmap(const Record& r, std::uint16_t function) {
  // A high byte of 9 means 9 words after the 6 bytes of size and function, 24 bytes in all: a
  // record of 24 bytes has no bitmap, a longer one has.
  return r.Size() > kParams + 2 * std::uint64_t{static_cast<std::uint16_t>(function >> 8)};
}

bool RegionHolds(const Record& r) {
  if (!r.Reaches(kRegionScans)) return false;
  const std::uint64_t scans = r.U16(kRegionScanCount);
  std::uint64_t at = kRegionScans;
  for (std::uint64_t i = 0; i < scans; ++i) {
    if (!r.Reaches(at + 2)) return false;
    // A scan is 6 bytes of count, top and bottom, then its x values, then the count again. With 2
    // values it takes 6 + 4 + 2 = 12 bytes, so one at 28 ends at 40, where the next starts.
    const std::uint64_t next = at + kScanValues + 2 * std::uint64_t{r.U16(at)} + 2;
    if (!r.Reaches(next)) return false;
    at = next;
  }
  return true;
}

// The string, padded to a word, and the reference point after it.
bool TextOutHolds(const Record& r) {
  const std::uint64_t length = r.U16(kTextLength);
  // A length of 5 takes 3 words, and the reference point 2 more: 10 bytes from 8. Those 2 words
  // are required even for length 0, so a record too short to have a length field fails without a
  // separate Reaches.
  return r.HoldsItems(kTextString, (length + 1) / 2 + 2, 2);
}

bool ExtTextOutHolds(const Record& r) {
  constexpr std::uint16_t kOpaque = 0x0002, kClipped = 0x0004;
  if (!r.Reaches(kExtTextRect)) return false;
  const std::uint64_t length = r.U16(kExtTextCount);
  const std::uint16_t options = r.U16(kExtTextOptions);
  const std::uint64_t text =
      kExtTextRect + ((options & (kOpaque | kClipped)) ? kExtTextRectSize : 0);
  return r.HoldsItems(text, length, 1);
}

bool PolyPolygonHolds(const Record& r) {
  const std::uint64_t polygons = r.U16(kPolygons);
  if (!r.HoldsItems(kPolygonCounts, polygons, 2)) return false;
  // The record gives no total of points, so the sum of the counts is what must fit. Counts of 3
  // and 4 put the points at 12, and 7 points of 4 bytes end at 40.
  std::uint64_t points = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) points += r.U16(kPolygonCounts + 2 * i);
  return r.HoldsItems(kPolygonCounts + 2 * polygons, points, 4);
}

}  // namespace

bool Holds(std::uint16_t function, const Record& r) {
  switch (function) {
    // HoldsItems tests its offset too, so a record ending before byte 8 fails even though its
    // count may read as 0. The palette and escape cases rely on the same test.
    case META_POLYGON:
    case META_POLYLINE:
      return r.HoldsItems(kPolyPoints, r.U16(kPolyCount), 4);
    case META_POLYPOLYGON:
      return PolyPolygonHolds(r);
    case META_TEXTOUT:
      return TextOutHolds(r);
    case META_EXTTEXTOUT:
      return ExtTextOutHolds(r);
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE:
      return r.HoldsItems(kPaletteEntries, r.U16(kPaletteCount), 4);
    case META_CREATEREGION:
      return RegionHolds(r);
    case META_ESCAPE:
      return r.HoldsItems(kEscapeData, r.U16(kEscapeCount), 1);
    case META_DIBCREATEPATTERNBRUSH:
      return DibHolds(r, kPatternDib, r.U16(kPatternUsage));
    case META_DIBBITBLT:
      return !CarriesBitmap(r, function) || DibHolds(r, kDibBitBltBitmap, 0);
    case META_DIBSTRETCHBLT:
      return !CarriesBitmap(r, function) || DibHolds(r, kDibStretchBltBitmap, 0);
    case META_STRETCHDIB:
      return DibHolds(r, kStretchDibBitmap, r.U16(kStretchDibUsage));
    case META_SETDIBTODEV:
      return DibHolds(r, kSetDibToDevBitmap, r.U16(kSetDibToDevUsage));
    case META_BITBLT:
      return !CarriesBitmap(r, function) || Bitmap16Holds(r, kBitBltBitmap);
    case META_STRETCHBLT:
      return !CarriesBitmap(r, function) || Bitmap16Holds(r, kStretchBltBitmap);
    case META_CREATEPATTERNBRUSH:
      return Bitmap16Holds(r, kPatternBitmap16);
    // Needs 6 bytes for size and function and 2 for each object named: 6, 8 or 10 in all.
    default:
      return r.Reaches(kObject + 2 * ObjectsNamed(function));
  }
}

std::size_t ObjectsNamed(std::uint16_t function) {
  switch (function) {
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTPALETTE:
    case META_SELECTCLIPREGION:
    case META_INVERTREGION:
    case META_PAINTREGION:
      return 1;
    case META_FILLREGION:
    case META_FRAMEREGION:
      return 2;
    default:
      return 0;
  }
}

}  // namespace meta
