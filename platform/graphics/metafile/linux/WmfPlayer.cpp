/*
 * Plays the records of a 16-bit Windows metafile on a GdiDevice. The loop at the end steps from
 * record to record by the size each one states and hands it to a single switch, which calls the
 * device directly for simple records and a decoding helper for the others. Parameters are 16-bit
 * words, mostly stored in the reverse of the GDI call's order, so the y of a pair comes before its
 * x and the indexes run downwards. What one record leaves for the next (modes, the selected font
 * and brush, the object table) is kept in the device, so the records must be played in file order.
 */
#include "platform/graphics/metafile/linux/WmfPlayer.h"

#include <vector>

#include "platform/graphics/metafile/RecordHolds.h"
#include "platform/graphics/metafile/RecordLayout.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/linux/Charset.h"
#include "platform/graphics/metafile/linux/RecordDib.h"
#include "platform/graphics/metafile/linux/SymbolFaces.h"

using namespace gdi;
using namespace meta;
using namespace meta::field;

namespace {

// Keeps nothing between records but a reference to the device, which must outlive it.
class WmfRecords {
 public:
  explicit WmfRecords(GdiDevice& device) : device_(device) {}
  void Play(std::uint16_t function, const RecordReader& r);

 private:
  // The record's 16-bit parameters, in the order they are stored.
  static std::int16_t P(const RecordReader& r, std::size_t i) { return r.S16(kParams + 2 * i); }
  // The same word as P gives, read without a sign, for modes, flags and object numbers.
  static std::uint16_t U(const RecordReader& r, std::size_t i) { return r.U16(kParams + 2 * i); }
  // The index counts words, not 32-bit values: U32At(r, 0) takes words 0 and 1, so the next
  // parameter is word 2.
  static std::uint32_t U32At(const RecordReader& r, std::size_t i) {
    return r.U32(kParams + 2 * i);
  }
  // The subtraction is unsigned, so the record must be no shorter than kParams.
  static std::size_t ParameterWords(const RecordReader& r) { return (r.Size() - kParams) / 2; }

  // Reads count points of two words each, x before y, from word firstWord of the parameters. A
  // record too short for them all gives an empty list, never a part of one. The count has 64 bits
  // so that count * 4 cannot wrap and slip past the check.
  std::vector<PointD> Points(const RecordReader& r, std::size_t firstWord,
                             std::uint64_t count) const {
    std::vector<PointD> points;
    if (!r.Has(kParams + 2 * firstWord, count * 4)) return points;
    for (std::size_t i = 0; i < count; ++i)
      points.push_back({double(P(r, firstWord + 2 * i)), double(P(r, firstWord + 2 * i + 1))});
    return points;
  }
  // The record's bytes from `from` to its end.
  static std::span<const std::uint8_t> ToEnd(const RecordReader& r, std::size_t from) {
    // Without the minimum, a start beyond the record's end would make the unsigned length wrap to
    // a huge one; with it the length is 0.
    return r.Bytes(from, r.Size() - std::min(r.Size(), from));
  }
  // A creation record doesn't say which slot it fills, and later records name objects by slot
  // number. So each creation record handled here must end in one Create, even when its content
  // can't be used; otherwise the objects after it would land in other slots than the file expects.
  void Create(GdiObject object) { device_.CreateObjectInFreeSlot(std::move(object)); }
  void SelectClipRegion(const RecordReader& r);
  void CreatePen(const RecordReader& r);
  void CreateBrush(const RecordReader& r);
  void CreatePatternBrush(const RecordReader& r);
  void CreateFont(const RecordReader& r);
  void CreateRegion(const RecordReader& r);
  void Poly(std::uint16_t function, const RecordReader& r);
  void PolyPolygon(const RecordReader& r);
  void Arc(std::uint16_t function, const RecordReader& r);
  void Text(const RecordReader& r);
  void ExtText(const RecordReader& r);
  void DibBlit(std::uint16_t function, const RecordReader& r);
  void PatBlt(const RecordReader& r);
  void RegionRecord(std::uint16_t function, const RecordReader& r);

  GdiDevice& device_;
};

void WmfRecords::CreateFont(const RecordReader& r) {
  Font font;
  font.height = r.S16(kFontHeight);
  font.width = r.S16(kFontWidth);
  font.escapement = r.S16(kFontEscapement);
  font.orientation = r.S16(kFontOrientation);
  font.weight = r.S16(kFontWeight);
  font.italic = r.U8(kFontItalic) != 0;
  font.underline = r.U8(kFontUnderline) != 0;
  font.strikeOut = r.U8(kFontStrikeOut) != 0;
  font.charSet = r.U8(kFontCharSet);
  font.pitchAndFamily = r.U8(kFontPitchAndFamily);
  std::size_t length = 0;
  // The name ends at a zero byte, at the end of its field or at the end of the record, whichever
  // comes first: a name that fills the field has no zero, and a record may stop short of the whole
  // field. The size is tested before the byte is read.
  while (length < kFontFaceBytes && kFontFace + length < r.Size() && r.U8(kFontFace + length) != 0)
    ++length;
  // Face names are in the system's code page, which for these fonts is Windows-1252.
  font.face = EncodeUtf8(DecodeCharsetText(
      r.Bytes(kFontFace, length), font.charSet == SYMBOL_CHARSET ? ANSI_CHARSET : font.charSet));
  Create(font);
}

// A region object: its header, then scans of the y range each with their x pairs.
void WmfRecords::CreateRegion(const RecordReader& r) {
  Region region;
  const std::size_t scans = r.U16(kRegionScanCount);
  std::size_t at = kRegionScans;
  // A region cut short keeps the scans read so far and is still created, so that it takes its
  // slot.
  for (std::size_t s = 0; s < scans && r.Has(at, kScanValues); ++s) {
    // The number of x values, not of pairs: 4 values 10, 20, 40, 50 make two rectangles, from 10
    // to 20 and from 40 to 50.
    const std::size_t count = r.U16(at);
    const double top = r.S16(at + kScanTop), bottom = r.S16(at + kScanBottom);
    const std::size_t values = at + kScanValues;
    // The 2 bytes beyond the values are a closing word of the scan; it isn't used but must be
    // stepped over to reach the next scan. With 4 values the next scan starts 10 bytes after the
    // first value.
    if (!r.Has(values, count * 2 + 2)) break;
    // Testing i + 1 leaves out an odd last value, and works for a count of 0, where count - 1
    // would wrap.
    for (std::size_t i = 0; i + 1 < count; i += 2)
      region.rects.push_back(
          {double(r.S16(values + 2 * i)), top, double(r.S16(values + 2 * i + 2)), bottom});
    at = values + count * 2 + 2;
  }
  Create(region);
}

void WmfRecords::Text(const RecordReader& r) {
  TextRun run;
  const std::size_t count = r.U16(kTextLength);
  const auto bytes = r.Bytes(kTextString, count);
  // The reference point lies behind the string, so a string the record doesn't hold whole has no
  // position either, and nothing is drawn.
  if (bytes.size() != count) return;
  // The reference point after the string, which is padded to a word: y, then x.
  const std::size_t after = kTextString + (count + 1) / 2 * 2;
  run.reference = {double(r.S16(after + 2)), double(r.S16(after))};
  // The bytes mean characters only through the font selected at this moment, so they can't be
  // decoded before the earlier records have played.
  run.text = DecodeCharsetText(bytes, TextCharset(device_.State().font));
  device_.Text(run);
}

void WmfRecords::ExtText(const RecordReader& r) {
  TextRun run;
  run.reference = {double(r.S16(kExtTextX)), double(r.S16(kExtTextY))};
  const std::size_t count = r.U16(kExtTextCount);
  run.options = r.U16(kExtTextOptions);
  std::size_t at = kExtTextRect;
  // The rectangle is stored only when one of these options is set. The string starts right after
  // it or in its place, so a wrong test here would read coordinates as text.
  if (run.options & (ETO_OPAQUE | ETO_CLIPPED)) {
    for (int i = 0; i < 4; ++i) run.rect[i] = r.S16(kExtTextRect + 2 * i);
    at += kExtTextRectSize;
  }
  const auto bytes = r.Bytes(at, count);
  if (bytes.size() != count) return;
  run.text = DecodeCharsetText(bytes, TextCharset(device_.State().font));
  // The string is padded to a whole word: 5 bytes take 6, and the advances start after them.
  at += count + (count & 1);
  // The advances may be left out. Unless the record has one for each byte, dx stays empty.
  if (r.Has(at, count * 2))
    for (std::size_t i = 0; i < count; ++i) run.dx.push_back(r.S16(at + 2 * i));
  // More advances than characters means that some characters took several bytes. For a two-byte
  // character and a letter with advances 10, 10 and 8, the merged list is 20 and 8.
  if (run.dx.size() > run.text.size()) {
    // Advances are per byte; a character of several bytes takes theirs together.
    std::vector<double> merged;
    // How many characters a slice of the string decodes to, in the same character set as the
    // whole.
    const auto decodedOne = [&](std::size_t from, std::size_t length) {
      return DecodeCharsetText(bytes.subspan(from, length), TextCharset(device_.State().font))
          .size();
    };
    std::size_t i = 0;
    while (i < count) {
      // The slice grows while one byte more still decodes to a single character, so a lead byte
      // takes its trail byte along and stops before the next character. It is at least one byte
      // long, which keeps the outer loop moving, and each byte's advance is counted once.
      std::size_t length = 1;
      while (i + length < count && decodedOne(i, length + 1) == 1) ++length;
      double sum = 0;
      for (std::size_t k = 0; k < length; ++k) sum += run.dx[i + k];
      merged.push_back(sum);
      i += length;
    }
    run.dx = merged;
  }
  device_.Text(run);
}

// Brings four record layouts to one call of Blit. The parameters are copied to p in stored order,
// then picked into dest and source, both as x, y, width, height. For the two kinds that count rows
// from the bottom, source y is turned round at the end: in a bottom-up bitmap 100 rows high, 30
// rows from row 10 start at row 60 from the top.
void WmfRecords::DibBlit(std::uint16_t function, const RecordReader& r) {
  // Where the bitmap starts, after the raster operation and the parameters.
  std::size_t bitmapAt;
  switch (function) {
    case META_DIBBITBLT:
      bitmapAt = kDibBitBltBitmap;
      break;
    case META_DIBSTRETCHBLT:
      bitmapAt = kDibStretchBltBitmap;
      break;
    case META_STRETCHDIB:
      bitmapAt = kStretchDibBitmap;
      break;
    default:  // META_SETDIBTODEV
      bitmapAt = kSetDibToDevBitmap;
      break;
  }
  // Three of the kinds begin with a raster operation of two words; META_SETDIBTODEV has none, so
  // its parameters start at word 0 and it gets a fixed operation.
  const bool withRop = function != META_SETDIBTODEV;
  const std::size_t first = withRop ? 2 : 0;
  // The number of words between the raster operation and the bitmap. The switch below reads up to
  // p[5], p[7], p[8] and p[8], so the bitmap offsets must leave at least 6, 8, 9 and 9 words.
  const std::size_t words = (bitmapAt - kParams) / 2 - first;
  // A bit block transfer without a bitmap has one more, unused, word.
  const bool withoutBitmap = (function == META_DIBBITBLT || function == META_DIBSTRETCHBLT) &&
                             ParameterWords(r) == first + words + 1;
  const std::uint32_t rop = withRop ? U32At(r, 0) : 0x00CC0020;
  std::vector<double> p;
  for (std::size_t i = 0; i < words + (withoutBitmap ? 1 : 0); ++i) p.push_back(P(r, first + i));
  // The unused word stands right after the source values, at index 2 or 4. Taking it out lets the
  // switch below use the same indexes with and without a bitmap: in a META_DIBBITBLT the height
  // moves back from p[3] to p[2].
  if (withoutBitmap) p.erase(p.begin() + (function == META_DIBBITBLT ? 2 : 4));

  double dest[4], source[4];
  std::uint32_t usage = DIB_RGB_COLORS;
  switch (function) {
    case META_DIBBITBLT:  // ySrc, xSrc, height, width, yDest, xDest
      dest[0] = p[5], dest[1] = p[4], dest[2] = p[3], dest[3] = p[2];
      source[0] = p[1], source[1] = p[0], source[2] = p[3], source[3] = p[2];
      break;
    case META_DIBSTRETCHBLT:  // srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, y, x
      dest[0] = p[7], dest[1] = p[6], dest[2] = p[5], dest[3] = p[4];
      source[0] = p[3], source[1] = p[2], source[2] = p[1], source[3] = p[0];
      break;
    case META_STRETCHDIB:  // usage, srcHeight, srcWidth, ySrc, xSrc, destH, destW, y, x
      usage = std::uint32_t(p[0]);
      dest[0] = p[8], dest[1] = p[7], dest[2] = p[6], dest[3] = p[5];
      source[0] = p[4], source[1] = p[3], source[2] = p[2], source[3] = p[1];
      break;
    // This kind doesn't scale, so the source takes its width and height from the same words as the
    // destination, p[6] and p[5].
    default:  // usage, scanCount, startScan, ySrc, xSrc, height, width, yDest, xDest
      usage = std::uint32_t(p[0]);
      dest[0] = p[8], dest[1] = p[7], dest[2] = p[6], dest[3] = p[5];
      source[0] = p[4], source[1] = p[3], source[2] = p[6], source[3] = p[5];
      break;
  }
  if (withoutBitmap) {
    device_.Blit(dest, nullptr, source, rop);
    return;
  }
  auto dib = DecodePackedDib(ToEnd(r, bitmapAt), usage);
  if (!dib) return;
  // The DIB records count source rows from the bitmap's bottom, as StretchDIBits does.
  if (!dib->topDown && (function == META_STRETCHDIB || function == META_SETDIBTODEV))
    source[1] = dib->image.Height() - source[1] - source[3];
  device_.Blit(dest, &dib->image, source, rop);
}

// Words 0 and 1 are left to the raster operation; words 2 to 5 hold height, width, y and x. There
// is no source, hence the null image and the zero rectangle.
void WmfRecords::PatBlt(const RecordReader& r) {
  const double dest[4] = {double(P(r, 5)), double(P(r, 4)), double(P(r, 3)), double(P(r, 2))};
  const double none[4] = {0, 0, 0, 0};
  device_.Blit(dest, nullptr, none, r.U32(kPatBltRop));
}

// Object numbers come from the file, so a slot may be empty or hold another kind of object; either
// way the record draws nothing.
void WmfRecords::RegionRecord(std::uint16_t function, const RecordReader& r) {
  const GdiObject* regionObject = device_.ObjectAt(r.U16(kRegionObject));
  const Region* region = regionObject ? std::get_if<Region>(regionObject) : nullptr;
  if (!region) return;
  if (function == META_INVERTREGION) {
    device_.InvertRegion(*region, false);
    return;
  }
  // Inverting and painting name no brush: painting takes the selected one. The brush slot is read
  // only below, for the two kinds that have it.
  if (function == META_PAINTREGION) {
    device_.FillRegion(*region, device_.State().brush, false);
    return;
  }
  const GdiObject* brushObject = device_.ObjectAt(r.U16(kBrushObject));
  const Brush* brush = brushObject ? std::get_if<Brush>(brushObject) : nullptr;
  if (!brush) return;
  if (function == META_FILLREGION)
    device_.FillRegion(*region, *brush, false);
  else
    device_.FrameRegion(*region, *brush, r.S16(kFrameWidth), r.S16(kFrameHeight), false);
}

void WmfRecords::SelectClipRegion(const RecordReader& r) {
  // A number that names no object, as 0 may, stands for no clip region. A region that exists is
  // selected by the same call as any other object.
  if (!device_.ObjectAt(r.U16(kObject))) {
    device_.SelectClipRegion(nullptr, RGN_COPY);
    return;
  }
  device_.SelectObject(r.U16(kObject));
}

void WmfRecords::CreatePen(const RecordReader& r) {
  Pen pen;
  pen.style = r.U16(kPenStyle);
  pen.width = r.S16(kPenWidth);
  pen.color = r.U32(kPenColor);
  Create(pen);
}

void WmfRecords::CreateBrush(const RecordReader& r) {
  Brush brush;
  brush.style = r.U16(kBrushStyle);
  brush.color = r.U32(kBrushColor);
  brush.hatch = r.U16(kBrushHatch);
  // A pattern style would need a bitmap, which this record doesn't carry, so every style but these
  // three is drawn solid in the record's colour.
  if (brush.style != BS_SOLID && brush.style != BS_NULL && brush.style != BS_HATCHED)
    brush.style = BS_SOLID;
  Create(brush);
}

void WmfRecords::CreatePatternBrush(const RecordReader& r) {
  Brush brush;
  brush.style = BS_DIBPATTERN;
  auto dib = DecodePackedDib(ToEnd(r, kPatternDib), r.U16(kPatternUsage));
  // The image is moved into shared, constant storage, so copies of the brush share its pixels.
  // When the bitmap can't be decoded, a solid mid-grey brush takes the slot instead.
  if (dib)
    brush.pattern = std::make_shared<const PixelImage>(std::move(dib->image));
  else
    brush = Brush{BS_SOLID, 0x808080, 0, nullptr, false};
  Create(brush);
}

void WmfRecords::Poly(std::uint16_t function, const RecordReader& r) {
  // Checks the record against its point count first. The layout constants are byte offsets, while
  // Points counts words from kParams, hence the halving below.
  if (!Holds(function, r)) return;
  const auto points = Points(r, (kPolyPoints - kParams) / 2, r.U16(kPolyCount));
  if (function == META_POLYGON)
    device_.Polygon(points);
  else
    device_.Polyline(points);
}

// The point counts of all the polygons come first, then the points of all of them in one run. For
// polygons of 3 and 4 points the points start two words after the first count, and there are 7.
// The total has 64 bits because its size in bytes can pass 32.
void WmfRecords::PolyPolygon(const RecordReader& r) {
  const std::size_t polygons = r.U16(kPolygons);
  std::vector<std::uint32_t> counts;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < polygons && r.Has(kPolygonCounts + 2 * i, 2); ++i) {
    counts.push_back(r.U16(kPolygonCounts + 2 * i));
    total += counts.back();
  }
  const auto points = Points(r, (kPolygonCounts - kParams) / 2 + polygons, total);
  // Points gives all or nothing, so a size other than the total means that the record is too
  // short, and no polygon of it is drawn.
  if (points.size() == total) device_.PolyPolygon(points, counts);
}

// From word 0 the record has the end point, the start point, then bottom, right, top and left,
// with y before x in each point.
void WmfRecords::Arc(std::uint16_t function, const RecordReader& r) {
  const double box[4] = {double(P(r, 7)), double(P(r, 6)), double(P(r, 5)), double(P(r, 4))};
  const GdiDevice::ArcKind kind = function == META_ARC   ? GdiDevice::ArcKind::Arc
                                  : function == META_PIE ? GdiDevice::ArcKind::Pie
                                                         : GdiDevice::ArcKind::Chord;
  device_.Arc(kind, box, {double(P(r, 3)), double(P(r, 2))}, {double(P(r, 1)), double(P(r, 0))});
}

// One call for each kind of record.
void WmfRecords::Play(std::uint16_t function, const RecordReader& r) {
  switch (function) {
    case META_SETBKMODE:
      device_.State().bkMode = U(r, 0) == TRANSPARENT ? TRANSPARENT : OPAQUE;
      break;
    case META_SETMAPMODE:
      device_.SetMapMode(U(r, 0));
      break;
    case META_SETROP2:
      // A number outside 1 to 16 leaves the operation as it was. ApplyRop2 keeps only four bits of
      // the number less one, so 17 would otherwise act as 1.
      if (U(r, 0) >= 1 && U(r, 0) <= 16) device_.State().rop2 = U(r, 0);
      break;
    case META_SETPOLYFILLMODE:
      device_.State().polyFillMode = U(r, 0) == WINDING ? WINDING : ALTERNATE;
      break;
    case META_SETTEXTCHAREXTRA:
      device_.State().textCharExtra = P(r, 0);
      break;
    case META_SETTEXTALIGN:
      device_.State().textAlign = U(r, 0);
      break;
    case META_SETBKCOLOR:
      device_.State().bkColor = U32At(r, 0);
      break;
    case META_SETTEXTCOLOR:
      device_.State().textColor = U32At(r, 0);
      break;
    case META_SETWINDOWORG:
      device_.SetWindowOrg(P(r, 1), P(r, 0));
      break;
    case META_SETWINDOWEXT:
      device_.SetWindowExt(P(r, 1), P(r, 0));
      break;
    case META_SETVIEWPORTORG:
      device_.SetViewportOrg(P(r, 1), P(r, 0));
      break;
    case META_SETVIEWPORTEXT:
      device_.SetViewportExt(P(r, 1), P(r, 0));
      break;
    case META_OFFSETWINDOWORG:
      device_.OffsetWindowOrg(P(r, 1), P(r, 0));
      break;
    case META_OFFSETVIEWPORTORG:
      device_.OffsetViewportOrg(P(r, 1), P(r, 0));
      break;
    case META_SCALEWINDOWEXT:
      // Each scale is a fraction stored with the denominator first and y before x, so the call
      // gets x numerator, x denominator, y numerator, y denominator.
      device_.ScaleWindowExt(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_SCALEVIEWPORTEXT:
      device_.ScaleViewportExt(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_SAVEDC:
      device_.SaveDC();
      break;
    case META_RESTOREDC:
      // Read with its sign, because GDI takes a negative number as counted back from the latest
      // save: -1 is the last one.
      device_.RestoreDC(P(r, 0));
      break;
    case META_SELECTOBJECT:
      device_.SelectObject(U(r, 0));
      break;
    case META_SELECTCLIPREGION:
      SelectClipRegion(r);
      break;
    case META_DELETEOBJECT:
      device_.DeleteObject(U(r, 0));
      break;
    case META_CREATEPENINDIRECT:
      CreatePen(r);
      break;
    case META_CREATEBRUSHINDIRECT:
      CreateBrush(r);
      break;
    case META_DIBCREATEPATTERNBRUSH:
      CreatePatternBrush(r);
      break;
    case META_CREATEPATTERNBRUSH:
      // This record's bitmap isn't decoded; the same grey as for a pattern that can't be decoded
      // fills its slot.
      Create(Brush{BS_SOLID, 0x808080, 0, nullptr, false});
      break;
    case META_CREATEFONTINDIRECT:
      CreateFont(r);
      break;
    case META_CREATEPALETTE:
      // An empty palette, made for the slot it takes.
      Create(Palette{});
      break;
    case META_CREATEREGION:
      CreateRegion(r);
      break;
    case META_MOVETO:
      device_.MoveTo({double(P(r, 1)), double(P(r, 0))});
      break;
    case META_LINETO:
      device_.LineTo({double(P(r, 1)), double(P(r, 0))});
      break;
    case META_POLYGON:
    case META_POLYLINE:
      Poly(function, r);
      break;
    case META_POLYPOLYGON:
      PolyPolygon(r);
      break;
    case META_EXCLUDECLIPRECT:
      device_.ExcludeClipRect(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_INTERSECTCLIPRECT:
      device_.IntersectClipRect(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_OFFSETCLIPRGN:
      device_.OffsetClipRegion(P(r, 1), P(r, 0));
      break;
    case META_ELLIPSE:
      device_.Ellipse(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_RECTANGLE:
      device_.Rectangle(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_ROUNDRECT:
      // The corner ellipse's height and width are words 0 and 1, before the box.
      device_.RoundRect(P(r, 5), P(r, 4), P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
      Arc(function, r);
      break;
    case META_SETPIXEL:
      // The colour fills words 0 and 1, which puts y at word 2 and x at word 3.
      device_.SetPixel({double(P(r, 3)), double(P(r, 2))}, U32At(r, 0));
      break;
    case META_TEXTOUT:
      Text(r);
      break;
    case META_EXTTEXTOUT:
      ExtText(r);
      break;
    case META_PATBLT:
      PatBlt(r);
      break;
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV:
      DibBlit(function, r);
      break;
    case META_FILLREGION:
    case META_FRAMEREGION:
    case META_INVERTREGION:
    case META_PAINTREGION:
      RegionRecord(function, r);
      break;
    default:
      break;  // escapes, palettes, device-dependent bitmaps and the rest
  }
}

}  // namespace

// Stops at the end record, at a size that can't be right, when the device is exhausted or when the
// time is over. What was drawn until then stays.
void PlayWindowsRecords(std::span<const std::uint8_t> metafile, std::size_t firstRecord,
                        GdiDevice& device, PlayingTime::Clock::time_point until,
                        const std::atomic<bool>* abandoned) {
  WmfRecords records(device);
  PlayingTime time(until, abandoned);
  std::size_t at = firstRecord;
  // Over counts a record at each call, so it comes last and is asked once for each record.
  while (at + 6 <= metafile.size() && !device.Exhausted() && !time.Over()) {
    const RecordReader head(metafile.subspan(at, 6));
    // The size is in words and includes the 6-byte header. Doubled in 32 bits, 0x80000000 would
    // become 0.
    const std::uint64_t size = std::uint64_t(head.U32(0)) * 2;
    const std::uint16_t function = head.U16(4);
    // A size below 6 doesn't cover the header, and 0 would keep the loop on the same record for
    // good. The size is compared with the bytes left, which can't wrap because the loop's
    // condition keeps at within the file.
    if (function == META_EOF || size < 6 || size > metafile.size() - at) return;
    records.Play(function, RecordReader(metafile.subspan(at, std::size_t(size))));
    at += std::size_t(size);
  }
}
