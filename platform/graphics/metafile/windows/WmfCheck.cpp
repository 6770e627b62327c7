#include <algorithm>

#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/RecordReader.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/windows/RecordCheck.h"

namespace {

using namespace meta;

constexpr std::size_t kRecordHead = 6;        // size in words, function
constexpr std::uint16_t kPaletteColours = 1;  // DIB_PAL_COLORS: the colour table is indexes

using Record = RecordReader;

std::uint64_t Magnitude(std::int64_t v) {
  return static_cast<std::uint64_t>(v < 0 ? -v : v);
}

// A device-independent bitmap from `at` to the record's end: its header, colour table and
// (uncompressed) pixels inside the record.
bool DibOk(const Record& r, std::uint64_t at, std::uint16_t usage) {
  const std::uint32_t headerSize = r.U32(at);
  std::uint64_t width = 0, height = 0, bitCount = 0, colours = 0, masks = 0;
  std::uint32_t compression = 0;
  if (headerSize == 12) {
    width = r.U16(at + 4);
    height = r.U16(at + 6);
    bitCount = r.U16(at + 10);
  } else if (headerSize >= 40) {
    width = Magnitude(r.S32(at + 4));
    height = Magnitude(r.S32(at + 8));
    bitCount = r.U16(at + 14);
    compression = r.U32(at + 16);
    colours = r.U32(at + 32);
    if (compression == 3 && headerSize == 40) masks = 12;
  } else {
    return false;
  }
  if (!r.Reaches(at + headerSize)) return false;
  if (colours == 0 && bitCount <= 8) colours = std::uint64_t{1} << bitCount;
  const std::uint64_t entry = usage == kPaletteColours ? 2 : (headerSize == 12 ? 3 : 4);
  const std::uint64_t table = at + headerSize + masks;
  if (!r.HoldsItems(table, colours, entry)) return false;
  const std::uint64_t bits = table + colours * entry;
  if (compression != 0 && compression != 3) return true;  // GDI bounds its own decoding
  const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
  return height == 0 || r.HoldsItems(bits, height, rowBytes);
}

// The old device-dependent bitmap at `at`: its rows inside the record.
bool Bitmap16Ok(const Record& r, std::uint64_t at) {
  return r.Reaches(at + 10) && r.HoldsItems(at + 10, r.U16(at + 4), r.U16(at + 6));
}

// A bitmap record carries its bitmap when it is longer than its fixed parameters.
bool CarriesBitmap(const Record& r, std::uint16_t function) {
  return r.Size() > kRecordHead + 2 * std::uint64_t{static_cast<std::uint16_t>(function >> 8)};
}

bool RegionOk(const Record& r) {
  if (!r.Reaches(kRecordHead + 22)) return false;
  const std::uint64_t scans = r.U16(kRecordHead + 10);
  std::uint64_t at = kRecordHead + 22;
  for (std::uint64_t i = 0; i < scans; ++i) {
    if (!r.Reaches(at + 2)) return false;
    const std::uint64_t next = at + 8 + 2 * std::uint64_t{r.U16(at)};
    if (!r.Reaches(next)) return false;
    at = next;
  }
  return true;
}

bool TextOutOk(const Record& r) {
  const std::uint64_t length = r.U16(kRecordHead);
  return r.HoldsItems(kRecordHead + 2, (length + 1) / 2 + 2, 2);
}

bool ExtTextOutOk(const Record& r) {
  constexpr std::uint16_t kOpaque = 0x0002, kClipped = 0x0004;
  if (!r.Reaches(kRecordHead + 8)) return false;
  const std::uint64_t length = r.U16(kRecordHead + 4);
  const std::uint16_t options = r.U16(kRecordHead + 6);
  const std::uint64_t text = kRecordHead + 8 + ((options & (kOpaque | kClipped)) ? 8 : 0);
  return r.HoldsItems(text, length, 1);
}

bool PolyPolygonOk(const Record& r) {
  const std::uint64_t polygons = r.U16(kRecordHead);
  if (!r.HoldsItems(kRecordHead + 2, polygons, 2)) return false;
  std::uint64_t points = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) points += r.U16(kRecordHead + 2 + 2 * i);
  return r.HoldsItems(kRecordHead + 2 + 2 * polygons, points, 4);
}

bool Playable(const Record& r, std::uint16_t function, std::uint32_t objects) {
  const auto object = [&](std::uint64_t at) { return r.Reaches(at + 2) && r.U16(at) < objects; };
  switch (function) {
    case META_POLYGON:
    case META_POLYLINE:
      return r.HoldsItems(kRecordHead + 2, r.U16(kRecordHead), 4);
    case META_POLYPOLYGON:
      return PolyPolygonOk(r);
    case META_TEXTOUT:
      return TextOutOk(r);
    case META_EXTTEXTOUT:
      return ExtTextOutOk(r);
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE:
      return r.HoldsItems(kRecordHead + 4, r.U16(kRecordHead + 2), 4);
    case META_CREATEREGION:
      return RegionOk(r);
    case META_ESCAPE:
      return r.HoldsItems(kRecordHead + 4, r.U16(kRecordHead + 2), 1);
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTPALETTE:
    case META_SELECTCLIPREGION:
    case META_INVERTREGION:
    case META_PAINTREGION:
      return object(kRecordHead);
    case META_FILLREGION:
    case META_FRAMEREGION:
      return object(kRecordHead) && object(kRecordHead + 2);
    case META_DIBCREATEPATTERNBRUSH:
      return DibOk(r, kRecordHead + 4, r.U16(kRecordHead + 2));
    case META_DIBBITBLT:
      return !CarriesBitmap(r, function) || DibOk(r, kRecordHead + 16, 0);
    case META_DIBSTRETCHBLT:
      return !CarriesBitmap(r, function) || DibOk(r, kRecordHead + 20, 0);
    case META_STRETCHDIB:
      return DibOk(r, kRecordHead + 22, r.U16(kRecordHead + 4));
    case META_SETDIBTODEV:
      return DibOk(r, kRecordHead + 18, r.U16(kRecordHead));
    case META_BITBLT:
      return !CarriesBitmap(r, function) || Bitmap16Ok(r, kRecordHead + 16);
    case META_STRETCHBLT:
      return !CarriesBitmap(r, function) || Bitmap16Ok(r, kRecordHead + 20);
    case META_CREATEPATTERNBRUSH:
      return Bitmap16Ok(r, kRecordHead);
    default:
      return true;
  }
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> PlayableWindowsRecords(std::span<const std::uint8_t> metafile,
                                                 std::size_t mostRecords, bool& whole) {
  whole = true;
  if (metafile.size() < kWindowsHeaderSize) return {};
  const std::uint32_t objects = ReadU16(&metafile[10]);
  std::vector<std::uint8_t> kept(metafile.begin(), metafile.begin() + kWindowsHeaderSize);
  std::uint32_t longest = 3;
  std::size_t at = kWindowsHeaderSize;
  for (std::size_t looked = 0; at + kRecordHead <= metafile.size(); ++looked) {
    if (looked == mostRecords) {
      whole = false;
      break;
    }
    const std::uint64_t size = std::uint64_t{ReadU32(&metafile[at])} * 2;
    const std::uint16_t function = ReadU16(&metafile[at + 4]);
    if (function == META_EOF || size < kRecordHead || size > metafile.size() - at) break;
    const Record record(metafile.subspan(at, size));
    if (Playable(record, function, objects)) {
      kept.insert(kept.end(), metafile.begin() + at, metafile.begin() + at + size);
      longest = std::max(longest, static_cast<std::uint32_t>(size / 2));
    }
    at += size;
  }
  constexpr std::uint8_t kEnd[kRecordHead] = {3, 0, 0, 0, 0, 0};
  kept.insert(kept.end(), kEnd, kEnd + kRecordHead);
  PutU32(kept, 6, static_cast<std::uint32_t>(kept.size() / 2));  // the whole size in words
  PutU32(kept, 12, longest);
  return kept;
}
