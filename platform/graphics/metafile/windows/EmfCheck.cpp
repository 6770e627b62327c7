/*
 * Decides whether an enhanced metafile record may be handed to GDI, by checking that the counts,
 * offsets and object indexes it states agree with its real size and with the object table.
 * RecordIsPlayable reads the type and picks a check for that layout; the helpers above it each
 * cover a shape that several types share, or one intricate type. They keep no state and change
 * nothing. A check first makes sure that the fixed fields are there, then reads counts from them,
 * then tests the data those counts describe. PlayCheckedRecord skips a refused record and goes on
 * with the next.
 */
#include "platform/graphics/metafile/windows/RecordCheck.h"

#include "platform/graphics/metafile/RecordReader.h"
#include "platform/graphics/metafile/RecordTypes.h"

namespace {

using namespace emr;

constexpr std::uint32_t kStockObject = 0x80000000u;
// Also the smallest header accepted, so the older 12-byte BITMAPCOREHEADER form is refused.
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;

using Record = RecordReader;

// Points after the bounds: a count at 24, the points from 28.
bool PolyOk(const Record& r, std::uint64_t pointSize) {
  // The order matters: the count may be read only once the record is known to reach past it.
  return r.Reaches(field::kPolyPoints) &&
         r.HoldsItems(field::kPolyPoints, r.U32(field::kPolyCount), pointSize);
}

// A count of polygons at 24, of points at 28, the polygons' counts from 32, then the points;
// the polygons take no more points than there are.
bool PolyPolyOk(const Record& r, std::uint64_t pointSize) {
  if (!r.Reaches(field::kPolygonCounts)) return false;
  const std::uint64_t polygons = r.U32(field::kPolygons), points = r.U32(field::kPolyPolyPoints);
  if (!r.HoldsItems(field::kPolygonCounts, polygons, 4)) return false;
  if (!r.HoldsItems(field::kPolygonCounts + polygons * 4, points, pointSize)) return false;
  // Needed besides the two size checks: counts of 3 and 4 with 6 points stated fit the record, yet
  // the second polygon would read past the points. The sum is 64-bit, so it cannot wrap to a small
  // value.
  std::uint64_t used = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) used += r.U32(field::kPolygonCounts + i * 4);
  return used <= points;
}

// Behind the points comes one type byte for each. Three points of 8 bytes from 28 put the types at
// 52.
bool PolyDrawOk(const Record& r, std::uint64_t pointSize) {
  if (!r.Reaches(field::kPolyPoints)) return false;
  const std::uint64_t points = r.U32(field::kPolyCount);
  return r.HoldsItems(field::kPolyPoints, points, pointSize) &&
         r.HoldsItems(field::kPolyPoints + points * pointSize, points, 1);
}

// The bytes a device-independent bitmap's pixels take by its header, or 0 when GDI decodes
// them (compressed forms) and bounds its own reading.
std::uint64_t UncompressedBitsSize(const Record& r, std::uint32_t header) {
  // BitmapOk has already checked that at least 40 bytes of header are inside the record. A
  // negative height means rows stored top down, so only its magnitude counts.
  const std::int64_t width = r.S32(header + 4), height = r.S32(header + 8);
  const std::uint64_t bitCount = r.U16(header + 14);
  const std::uint32_t compression = r.U32(header + 16);
  constexpr std::uint32_t kRgb = 0, kBitfields = 3;
  if (compression != kRgb && compression != kBitfields) return 0;
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units, so 12
  // bytes and not 9.
  const std::uint64_t rowBytes =
      (static_cast<std::uint64_t>(width < 0 ? -width : width) * bitCount + 31) / 32 * 4;
  return rowBytes * static_cast<std::uint64_t>(height < 0 ? -height : height);
}

// A bitmap given as the offsets and sizes of its header and of its pixels; none is fine.
bool BitmapOk(const Record& r, std::uint64_t fields) {
  if (!r.Reaches(fields + 16)) return false;
  const std::uint32_t offBmi = r.U32(fields), cbBmi = r.U32(fields + 4);
  const std::uint32_t offBits = r.U32(fields + 8), cbBits = r.U32(fields + 12);
  // Without a header there is no bitmap, so the other three fields are not looked at.
  if (cbBmi == 0) return true;
  if (cbBmi < kBitmapInfoHeaderSize || !r.Has(offBmi, cbBmi)) return false;
  if (!r.Has(offBits, cbBits)) return false;
  // The header states its own size too. It has to lie between 40 and the size given in the record,
  // or a reader going by it would leave the checked bytes.
  const std::uint32_t headerSize = r.U32(offBmi);
  if (headerSize < kBitmapInfoHeaderSize || headerSize > cbBmi) return false;
  return UncompressedBitsSize(r, offBmi) <= cbBits;
}

// For records that create an object or change one in its slot. Slot 0 is refused because the table
// keeps the metafile itself there.
bool SlotOk(std::uint32_t index, std::uint32_t slots) {
  return index != 0 && index < slots;
}

// For selecting: a stock object is named by the high bit and has no slot, so the table's size does
// not apply to it.
bool UsedObjectOk(std::uint32_t index, std::uint32_t slots) {
  return (index & kStockObject) != 0 || index < slots;
}

// A region's data: its header's count of rectangles inside the size given.
bool RegionOk(const Record& r, std::uint64_t sizeField, std::uint64_t data) {
  const std::uint32_t size = r.U32(sizeField);
  // The size is read before this check, so callers must have made sure that sizeField is inside
  // the record. The 32 bytes are the region's header and each rectangle takes 16: a size of 64
  // allows two. Testing size < 32 first keeps the subtraction below from wrapping.
  if (!r.Reaches(data) || !r.HoldsItems(data, size, 1) || size < 32) return false;
  return r.U32(data + 8) <= (size - 32) / 16;
}

// One text of an EMRTEXT at `text`: its characters and their advances inside the record.
bool TextOk(const Record& r, std::uint64_t text, std::uint64_t charSize) {
  constexpr std::uint32_t kPdy = 0x2000;
  if (!r.Reaches(text + field::kTextSize)) return false;
  const std::uint32_t chars = r.U32(text + field::kTextChars);
  const std::uint32_t offString = r.U32(text + field::kTextString);
  const std::uint32_t options = r.U32(text + field::kTextOptions);
  const std::uint32_t offDx = r.U32(text + field::kTextAdvances);
  // The string and advance offsets count from the start of the record, not from `text`, which lets
  // PolyTextOk use this check for each of its entries.
  if (!r.HoldsItems(offString, chars, charSize)) return false;
  // With this option each character has an x and a y advance, so 10 characters need 20 values.
  const std::uint64_t advances = (options & kPdy) ? 2 * std::uint64_t{chars} : chars;
  return offDx == 0 || r.HoldsItems(offDx, advances, 4);
}

bool PolyTextOk(const Record& r, std::uint64_t charSize) {
  if (!r.Reaches(field::kPolyTexts)) return false;
  const std::uint64_t texts = r.U32(field::kPolyTextCount);
  if (!r.HoldsItems(field::kPolyTexts, texts, field::kTextSize)) return false;
  for (std::uint64_t i = 0; i < texts; ++i)
    if (!TextOk(r, field::kPolyTexts + i * field::kTextSize, charSize)) return false;
  return true;
}

bool SmallTextOk(const Record& r) {
  constexpr std::uint32_t kNoRect = 0x100, kSmallChars = 0x200;
  if (!r.Reaches(36)) return false;
  const std::uint32_t chars = r.U32(16), options = r.U32(20);
  // The text starts at 36, or at 52 when a 16-byte rectangle comes first.
  const std::uint64_t text = 36 + ((options & kNoRect) ? 0 : 16);
  return r.HoldsItems(text, chars, (options & kSmallChars) ? 1 : 2);
}

bool GradientOk(const Record& r) {
  constexpr std::uint32_t kTriangle = 2;
  if (!r.Reaches(36)) return false;
  const std::uint64_t vertices = r.U32(24), shapes = r.U32(28);
  const std::uint64_t corners = r.U32(32) == kTriangle ? 3 : 2;
  if (!r.HoldsItems(36, vertices, 16)) return false;
  const std::uint64_t indexes = 36 + vertices * 16;
  if (!r.HoldsItems(indexes, shapes, corners * 4)) return false;
  // An index past the vertices would make GDI read outside them. The loop is bounded by the check
  // above, which found all these indexes inside the record.
  for (std::uint64_t i = 0; i < shapes * corners; ++i)
    if (r.U32(indexes + i * 4) >= vertices) return false;
  return true;
}

bool PaletteOk(const Record& r, std::uint32_t slots) {
  // The entry count is a 16-bit field at 14, and the 4-byte entries follow it.
  return r.Reaches(16) && SlotOk(r.U32(field::kObjectIndex), slots) &&
         r.HoldsItems(16, r.U16(14), 4);
}

bool ExtCreatePenOk(const Record& r, std::uint32_t slots) {
  // The pen's style entries follow its fixed part of 24 bytes at 28.
  return r.Reaches(field::kPenStyles) && SlotOk(r.U32(field::kObjectIndex), slots) &&
         r.HoldsItems(field::kPenStyles, r.U32(field::kPenStyleCount), 4) && BitmapOk(r, 12);
}

}  // namespace

// `objectSlots` is the size of the handle table GDI plays with. True means that nothing checked
// here contradicts the record's size or that table; it does not promise that GDI will draw the
// record.
bool RecordIsPlayable(std::span<const std::uint8_t> bytes, std::uint32_t objectSlots) {
  const Record r(bytes);
  if (!r.Reaches(8)) return false;
  switch (r.U32(0)) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
      return PolyOk(r, 8);
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      return PolyOk(r, 4);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
      return PolyPolyOk(r, 8);
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      return PolyPolyOk(r, 4);
    case EMR_POLYDRAW:
      return PolyDrawOk(r, 8);
    case EMR_POLYDRAW16:
      return PolyDrawOk(r, 4);
    case EMR_EXTTEXTOUTA:
      return TextOk(r, field::kExtText, 1);
    case EMR_EXTTEXTOUTW:
      return TextOk(r, field::kExtText, 2);
    case EMR_POLYTEXTOUTA:
      return PolyTextOk(r, 1);
    case EMR_POLYTEXTOUTW:
      return PolyTextOk(r, 2);
    case EMR_SMALLTEXTOUT:
      return SmallTextOk(r);
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
      // The four bitmap fields take 16 bytes, so those at 84 end at 100, the fixed size asked for.
      // The two types below describe a mask as a second bitmap in the same form.
      return r.Reaches(100) && BitmapOk(r, 84);
    case EMR_MASKBLT:
      return r.Reaches(128) && BitmapOk(r, 84) && BitmapOk(r, 112);
    case EMR_PLGBLT:
      return r.Reaches(140) && BitmapOk(r, 96) && BitmapOk(r, 124);
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
      return r.Reaches(76) && BitmapOk(r, 48);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
      return r.Reaches(32) && SlotOk(r.U32(field::kObjectIndex), objectSlots) && BitmapOk(r, 16);
    case EMR_EXTCREATEPEN:
      return ExtCreatePenOk(r, objectSlots);
    case EMR_CREATEPEN:
      return r.Reaches(28) && SlotOk(r.U32(field::kObjectIndex), objectSlots);
    case EMR_CREATEBRUSHINDIRECT:
      return r.Reaches(24) && SlotOk(r.U32(field::kObjectIndex), objectSlots);
    case EMR_EXTCREATEFONTINDIRECTW:
      return r.Reaches(12 + 92) && SlotOk(r.U32(field::kObjectIndex), objectSlots);
    case EMR_CREATEPALETTE:
      return PaletteOk(r, objectSlots);
    case EMR_SETPALETTEENTRIES:
      return r.Reaches(20) && SlotOk(r.U32(field::kObjectIndex), objectSlots) &&
             r.HoldsItems(20, r.U32(16), 4);
    case EMR_RESIZEPALETTE:
    case EMR_CREATECOLORSPACE:
    case EMR_DELETECOLORSPACE:
    case EMR_CREATECOLORSPACEW:
      return r.Reaches(12) && SlotOk(r.U32(field::kObjectIndex), objectSlots);
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
      return r.Reaches(12) && UsedObjectOk(r.U32(field::kObjectIndex), objectSlots);
    // Objects of the table only, as the format has them: Wine's GDI reads the table at any
    // index these give, stock objects' included.
    case EMR_DELETEOBJECT:
    case EMR_SETCOLORSPACE:
      return r.Reaches(12) && r.U32(field::kObjectIndex) < objectSlots;
    // Their brush from the table only, for the same reason.
    case EMR_FILLRGN:
      return r.Reaches(32) && r.U32(28) < objectSlots && RegionOk(r, 24, 32);
    case EMR_FRAMERGN:
      return r.Reaches(40) && r.U32(28) < objectSlots && RegionOk(r, 24, 40);
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
      return r.Reaches(28) && RegionOk(r, 24, 28);
    case EMR_EXTSELECTCLIPRGN:
      // No data resets the clip.
      return r.Reaches(16) && (r.U32(8) == 0 || RegionOk(r, 8, 16));
    case EMR_GDICOMMENT:
      return r.Reaches(12) && r.HoldsItems(12, r.U32(8), 1);
    case EMR_GRADIENTFILL:
      return GradientOk(r);
    // Types without a case are played without a look at their fields.
    default:
      return true;
  }
}
