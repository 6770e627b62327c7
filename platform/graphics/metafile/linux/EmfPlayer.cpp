/*
 * Plays the records of an enhanced metafile, in file order, as calls on a GdiDevice.
 * PlayEnhancedRecords at the end walks the records and checks each one's type and size, then hands
 * EmfRecords::Play a reader limited to that record. Play picks the handler by type; the handler
 * unpacks fields, points, text or bitmaps and makes the device call. The selected objects, mapping
 * and modes live in the device, not here, so a record takes effect on the state the earlier ones
 * left: 8-bit text, for example, is decoded by the font selected at that moment.
 */
#include "platform/graphics/metafile/linux/EmfPlayer.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/metafile/RecordHolds.h"
#include "platform/graphics/metafile/RecordLayout.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/linux/Charset.h"
#include "platform/graphics/metafile/linux/PixelOps.h"
#include "platform/graphics/metafile/linux/RecordDib.h"
#include "platform/graphics/metafile/linux/SymbolFaces.h"

using namespace gdi;
using namespace emr;
using namespace emr::field;

namespace {

// GDI's SRCCOPY, which replaces the destination with the source. It is passed for the records from
// which no raster operation is read: SETDIBITSTODEVICE, ALPHABLEND and TRANSPARENTBLT.
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
// Flags of EMR_SMALLTEXTOUT that describe the layout of the record itself. SmallText acts on them
// and removes them before the device sees the options.
constexpr std::uint32_t ETO_NO_RECT = 0x100, ETO_SMALL_CHARS = 0x200;
constexpr int GM_ADVANCED = 2;

// Translates one record at a time and keeps nothing between records but the reference to the
// device, which must outlive it. Handlers build their vectors, images and regions as locals, so
// what they pass by pointer is theirs only until they return.
class EmfRecords {
 public:
  EmfRecords(GdiDevice& device) : device_(device) {}
  void Play(std::uint32_t type, const RecordReader& r);

 private:
  // Points of 32-bit (wide) or 16-bit coordinates from offset on; none when count of them
  // does not fit in the record.
  std::vector<PointD> Points(const RecordReader& r, std::size_t offset, std::uint64_t count,
                             bool wide) const {
    std::vector<PointD> points;
    const std::size_t size = wide ? 8 : 4;
    // Checked before reserving, because the count comes from the record and could ask for
    // gigabytes. The product is 64-bit, so even 0xFFFFFFFF wide points give 0x7FFFFFFF8 bytes
    // instead of wrapping to a small size that would pass.
    if (!r.Has(offset, count * size)) return points;
    points.reserve(std::size_t(count));
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = offset + i * size;
      // A wide point is 8 bytes with y at +4, a narrow one 4 bytes with y at +2. Both are signed
      // and become doubles, so the handlers past this point need not care which form was stored.
      points.push_back(wide ? PointD{double(r.S32(at)), double(r.S32(at + 4))}
                            : PointD{double(r.S16(at)), double(r.S16(at + 2))});
    }
    return points;
  }
  // The counted points of the polyline and polygon records, after their bounds.
  std::vector<PointD> CountedPoints(const RecordReader& r, bool wide) const {
    return Points(r, kPolyPoints, r.U32(kPolyCount), wide);
  }
  void Poly(std::uint32_t type, const RecordReader& r);
  void PolyDraw(const RecordReader& r, bool wide);
  void Arc(std::uint32_t type, const RecordReader& r);
  static double MiterLimit(const RecordReader& r);
  void PolyText(const RecordReader& r, bool wide);
  void PolyPoly(std::uint32_t type, const RecordReader& r);
  void CreatePen(const RecordReader& r, bool extended);
  void CreateBrush(const RecordReader& r);
  void CreatePatternBrush(const RecordReader& r, bool monochrome);
  void CreateFont(const RecordReader& r);
  void Text(const RecordReader& r, std::size_t emrText, bool wide, bool advanced);
  void SmallText(const RecordReader& r);
  void ClipRegion(const RecordReader& r);
  std::optional<Region> ReadRegion(const RecordReader& r, std::size_t sizeField,
                                   std::size_t offset) const;
  void RegionRecord(std::uint32_t type, const RecordReader& r);
  void BitBlt(const RecordReader& r, bool stretch);
  void StretchDib(const RecordReader& r, bool toDevice);
  void AlphaBlend(const RecordReader& r);
  void TransparentBlt(const RecordReader& r);
  void Gradient(const RecordReader& r);
  // The bit block records' bitmap, by its usage and fields.
  std::optional<RecordDib> Dib(const RecordReader& r) const {
    // The last argument of the decoder is where CreatePatternBrush passes its monochrome flag; the
    // block records pass false. An empty header ends here, but empty pixels are left for the
    // decoder to judge.
    const auto info = Info(r, kBlitBitmap), bits = Bits(r, kBlitBitmap);
    if (info.empty()) return std::nullopt;
    return DecodeRecordDib(info, bits, r.U32(kBlitUsage), false);
  }
  // A bitmap's header and pixels by its fields from `fields` on; empty where not inside.
  static std::span<const std::uint8_t> Info(const RecordReader& r, std::size_t fields) {
    // The offset counts from the start of the record, as the reader covers exactly one record.
    return r.Bytes(r.U32(fields + kInfoOffset), r.U32(fields + kInfoSize));
  }
  static std::span<const std::uint8_t> Bits(const RecordReader& r, std::size_t fields) {
    return r.Bytes(r.U32(fields + kBitsOffset), r.U32(fields + kBitsSize));
  }

  GdiDevice& device_;
};

// The i-th 32-bit value of a group at offset: 0 to 3 are left, top, right and bottom of a
// rectangle, or x, y, width and height in the block records. Pairs such as a source size or a
// corner use only 0 and 1.
double Box(const RecordReader& r, std::size_t offset, int i) {
  return r.S32(offset + 4 * i);
}

// The i-th 32-bit parameter of a plain record.
std::int32_t Param(const RecordReader& r, int i) {
  return r.S32(kParams + 4 * i);
}

PointD PointAt(const RecordReader& r, std::size_t offset) {
  return PointD{double(r.S32(offset)), double(r.S32(offset + 4))};
}

// The file stores eM11, eM12, eM21, eM22, eDx, eDy, which is the order cairo_matrix_init takes
// (xx, yx, xy, yy, x0, y0), so nothing is swapped.
cairo_matrix_t Xform(const RecordReader& r, std::size_t offset) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, r.F32(offset), r.F32(offset + 4), r.F32(offset + 8), r.F32(offset + 12),
                    r.F32(offset + 16), r.F32(offset + 20));
  return m;
}

void EmfRecords::Poly(std::uint32_t type, const RecordReader& r) {
  // The 16-bit types are numbered after the 32-bit ones, so one comparison tells the two groups
  // apart. This holds only for the ten types that Play sends here.
  const bool wide = type < EMR_POLYBEZIER16;
  if (!Holds(type, r)) return;
  const std::vector<PointD> points = CountedPoints(r, wide);
  // Both groups list the shapes in the same order, so a shift maps a 16-bit type to its 32-bit
  // twin: EMR_POLYLINE16 is 87, and 87 - 85 + 2 gives 4, EMR_POLYLINE. The cases then serve both.
  switch (wide ? type : type - EMR_POLYBEZIER16 + EMR_POLYBEZIER) {
    case EMR_POLYBEZIER:
      device_.PolyBezier(points);
      break;
    case EMR_POLYGON:
      device_.Polygon(points);
      break;
    case EMR_POLYLINE:
      device_.Polyline(points);
      break;
    case EMR_POLYBEZIERTO:
      device_.PolyBezierTo(points);
      break;
    case EMR_POLYLINETO:
      device_.PolylineTo(points);
      break;
  }
}

void EmfRecords::PolyPoly(std::uint32_t type, const RecordReader& r) {
  // Must come before the loop over the counts, which trusts the number of polygons in the record.
  if (!Holds(type, r)) return;
  const bool wide = type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON;
  const bool polygon = type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16;
  const std::uint64_t polygons = r.U32(kPolygons), total = r.U32(kPolyPolyPoints);
  std::vector<std::uint32_t> counts;
  for (std::size_t i = 0; i < polygons; ++i) counts.push_back(r.U32(kPolygonCounts + 4 * i));
  // The points of all figures lie in one run straight after the counts, so with 2 polygons they
  // begin 8 bytes past kPolygonCounts. The device gets the flat list and the counts to split it
  // by.
  const std::vector<PointD> points = Points(r, kPolygonCounts + polygons * 4, total, wide);
  if (polygon)
    device_.PolyPolygon(points, counts);
  else
    device_.PolyPolyline(points, counts);
}

// Reads either of the two pen layouts: the plain one of EMR_CREATEPEN or, when extended, that of
// EMR_EXTCREATEPEN with its brush style and dash lengths.
void EmfRecords::CreatePen(const RecordReader& r, bool extended) {
  Pen pen;
  if (!extended) {
    pen.style = r.U32(kPenStyle);
    pen.width = r.S32(kPenWidth);
    pen.color = r.U32(kPenColor);
  } else {
    pen.extended = true;
    pen.style = r.U32(kExtPenStyle);
    pen.width = r.U32(kExtPenWidth);
    pen.color = r.U32(kExtPenColor);
    // At most 16 dash entries are taken, so a count of 40 is read as 16. If the entries do not fit
    // in the record, the pen keeps its user style with an empty dash list.
    const std::uint64_t entries = std::min<std::uint64_t>(r.U32(kPenStyleCount), 16);
    if ((pen.style & PS_STYLE_MASK) == PS_USERSTYLE && r.Has(kPenStyles, entries * 4))
      for (std::size_t i = 0; i < entries; ++i) pen.dashes.push_back(r.U32(kPenStyles + 4 * i));
    // A pen of a hatched or pattern brush draws in its colour.
    if (r.U32(kExtPenBrushStyle) == BS_NULL) pen.style = (pen.style & ~PS_STYLE_MASK) | PS_NULL;
  }
  // The record names the slot of the object table itself; later select, delete and region records
  // refer to the object by that number.
  device_.CreateObject(r.U32(kObjectIndex), pen);
}

void EmfRecords::CreateBrush(const RecordReader& r) {
  Brush brush;
  brush.style = r.U32(kBrushStyle);
  brush.color = r.U32(kBrushColor);
  brush.hatch = r.U32(kBrushHatch);
  // This record carries only a style, a colour and a hatch, so a style that would need a bitmap
  // falls back to a solid brush of the given colour.
  if (brush.style != BS_SOLID && brush.style != BS_NULL && brush.style != BS_HATCHED)
    brush.style = BS_SOLID;
  device_.CreateObject(r.U32(kObjectIndex), brush);
}

// Makes a brush from a bitmap within the record. The slot is filled even when the bitmap cannot be
// decoded, so later records that use its number still find a brush.
void EmfRecords::CreatePatternBrush(const RecordReader& r, bool monochrome) {
  Brush brush;
  brush.style = BS_DIBPATTERN;
  brush.monochrome = monochrome;
  const std::uint32_t usage = r.U32(kPatternUsage);
  const auto info = Info(r, kPatternBitmap), bits = Bits(r, kPatternBitmap);
  if (auto dib = DecodeRecordDib(info, bits, usage, monochrome)) {
    // The pixels are moved into a shared, constant image, so copies of the brush, as in a saved
    // device context, can share them. Nothing may change the image after this.
    brush.pattern = std::make_shared<const PixelImage>(std::move(dib->image));
    // A one-bit pattern with black and white colours draws in the text and background
    // colours too, as GDI's monochrome brushes do.
    brush.monochrome = monochrome;
  } else {
    // Without a usable pattern the brush becomes solid mid-grey. The three channels are equal, so
    // the order of red and blue does not matter.
    brush.style = BS_SOLID;
    brush.color = 0x808080;
  }
  device_.CreateObject(r.U32(kObjectIndex), brush);
}

void EmfRecords::CreateFont(const RecordReader& r) {
  Font font;
  font.height = r.S32(kFontHeight);
  font.width = r.S32(kFontWidth);
  font.escapement = r.S32(kFontEscapement);
  font.orientation = r.S32(kFontOrientation);
  font.weight = r.S32(kFontWeight);
  font.italic = r.U8(kFontItalic) != 0;
  font.underline = r.U8(kFontUnderline) != 0;
  font.strikeOut = r.U8(kFontStrikeOut) != 0;
  font.charSet = r.U8(kFontCharSet);
  font.pitchAndFamily = r.U8(kFontPitchAndFamily);
  // The face name is a field of fixed size, ended by a null unless it fills the field. With no
  // null, find gives npos and substr keeps the whole name; what follows a null is dropped.
  std::u32string face = DecodeUtf16(r.Bytes(kFontFace, kFontFaceBytes));
  face = face.substr(0, face.find(U'\0'));
  font.face = EncodeUtf8(face);
  device_.CreateObject(r.U32(kObjectIndex), font);
}

// One EMRTEXT at emrText: its string and advances, which lie where its offsets say.
void EmfRecords::Text(const RecordReader& r, std::size_t emrText, bool wide, bool advanced) {
  TextRun run;
  run.reference = PointAt(r, emrText);
  const std::uint64_t count = r.U32(emrText + kTextChars);
  // String and advance offsets count from the start of the record, not from this EMRTEXT. That
  // lets the several EMRTEXTs of a PolyText record share this code.
  const std::uint32_t offString = r.U32(emrText + kTextString);
  run.options = r.U32(emrText + kTextOptions);
  for (int i = 0; i < 4; ++i) run.rect[i] = Box(r, emrText + kTextRect, i);
  const std::uint32_t offDx = r.U32(emrText + kTextAdvances);
  run.advanced = advanced;
  const auto bytes = r.Bytes(offString, count * (wide ? 2 : 1));
  // No bytes for a count above zero means that the string does not lie inside the record, and the
  // run is dropped. A count of zero goes on, so the device still receives the options and the
  // rectangle.
  if (bytes.empty() && count > 0) return;
  // Glyph indexes are not characters of a code page, so 8-bit ones are widened byte by byte and
  // never reach DecodeCharsetText.
  if (wide || (run.options & ETO_GLYPH_INDEX)) {
    run.text = wide ? DecodeUtf16(bytes) : std::u32string(bytes.begin(), bytes.end());
  } else {
    // Uses the font selected now, so the EMR_SELECTOBJECT before the text must already have been
    // played.
    run.text = DecodeCharsetText(bytes, TextCharset(device_.State().font));
  }
  const bool pairs = (run.options & ETO_PDY) != 0;
  // One advance per character as stored, which for multi-byte text is one per byte.
  const std::uint64_t advances = wide ? count : run.text.size();
  // With ETO_PDY each character has a pair of 8 bytes, dx then dy: character 2 has dx at 16 and dy
  // at 20. Otherwise there are 4 bytes of dx each. When the offset is zero or the array does not
  // fit, dx and dy stay empty and the text is still drawn.
  if (offDx != 0 && r.Has(offDx, advances * 4 * (pairs ? 2 : 1))) {
    for (std::size_t i = 0; i < advances; ++i) {
      run.dx.push_back(r.S32(offDx + i * 4 * (pairs ? 2 : 1)));
      if (pairs) run.dy.push_back(r.S32(offDx + i * 8 + 4));
    }
  }
  device_.Text(run);
}

// Reads the compact text record, which has no string offset: the characters follow the fixed
// fields directly. It has no advances either, so dx and dy stay empty.
void EmfRecords::SmallText(const RecordReader& r) {
  TextRun run;
  run.reference = PointAt(r, kParams);
  const std::uint64_t count = r.U32(kSmallTextChars);
  run.options = r.U32(kSmallTextOptions);
  run.advanced = r.U32(kSmallTextMode) == GM_ADVANCED;
  // Where the text begins depends on the options: at this place when ETO_NO_RECT is set, otherwise
  // after the rectangle that stands here.
  std::size_t at = kSmallTextRect;
  if (!(run.options & ETO_NO_RECT)) {
    for (int i = 0; i < 4; ++i) run.rect[i] = Box(r, kSmallTextRect, i);
    at += kSmallTextRectSize;
  }
  const bool small = (run.options & ETO_SMALL_CHARS) != 0;
  const auto bytes = r.Bytes(at, count * (small ? 1 : 2));
  if (bytes.empty() && count > 0) return;
  run.text =
      small ? DecodeCharsetText(bytes, TextCharset(device_.State().font)) : DecodeUtf16(bytes);
  // These two bits have done their work in finding and decoding the text. The device gets only the
  // options that concern drawing.
  run.options &= ~(ETO_NO_RECT | ETO_SMALL_CHARS);
  device_.Text(run);
}

// The region of the size at sizeField, from offset on; nothing when the record does not hold it.
std::optional<Region> EmfRecords::ReadRegion(const RecordReader& r, std::size_t sizeField,
                                             std::size_t offset) const {
  if (!HoldsRegion(r, sizeField, offset)) return std::nullopt;
  Region region;
  // The rectangles lie one after another behind the region's header, each as left, top, right,
  // bottom. The count is safe to loop over only because HoldsRegion has accepted it.
  for (std::size_t i = 0; i < r.U32(offset + kRegionCount); ++i) {
    const std::size_t at = offset + kRegionHeader + kRegionRect * i;
    region.rects.push_back({Box(r, at, 0), Box(r, at, 1), Box(r, at, 2), Box(r, at, 3)});
  }
  return region;
}

void EmfRecords::ClipRegion(const RecordReader& r) {
  const int mode = int(r.U32(kClipMode));
  // A copy with no region data is how a metafile removes the clip. It has to be told apart before
  // ReadRegion, and the null pointer carries that meaning to the device.
  if (mode == RGN_COPY && r.U32(kClipRegionSize) == 0) {
    device_.SelectClipRegion(nullptr, RGN_COPY);
    return;
  }
  // A region that the record does not hold leaves the clip as it was. The pointer passed is to a
  // local, valid for this call only.
  if (const auto region = ReadRegion(r, kClipRegionSize, kClipRegion))
    device_.SelectClipRegion(&*region, mode);
}

void EmfRecords::RegionRecord(std::uint32_t type, const RecordReader& r) {
  // The region starts at a different offset in each layout, as the fill and frame records have a
  // brush index before it and the frame record also a frame size. EMR_INVERTRGN has the same
  // layout as EMR_PAINTRGN.
  const std::size_t at = type == EMR_FILLRGN    ? kFillRegion
                         : type == EMR_FRAMERGN ? kFrameRegion
                                                : kPaintRegion;
  const auto region = ReadRegion(r, kRegionSize, at);
  if (!region) return;
  // Finds the brush for an index, which names either a stock object, marked by the kStockObject
  // bit, or a slot of the device's table. It gives nothing when the object is missing or of
  // another kind, and the record then draws nothing. The brush is returned by value because the
  // stock object is a local here.
  const auto brushAt = [&](std::uint32_t index) -> std::optional<Brush> {
    if (index & kStockObject) {
      const GdiObject stock = StockObject(index & ~kStockObject);
      if (const Brush* b = std::get_if<Brush>(&stock)) return *b;
      return std::nullopt;
    }
    const GdiObject* object = device_.ObjectAt(index);
    if (const Brush* b = object ? std::get_if<Brush>(object) : nullptr) return *b;
    return std::nullopt;
  };
  switch (type) {
    case EMR_FILLRGN:
      if (const auto brush = brushAt(r.U32(kRegionBrush)))
        device_.FillRegion(*region, *brush, true);
      break;
    case EMR_FRAMERGN:
      if (const auto brush = brushAt(r.U32(kRegionBrush)))
        device_.FrameRegion(*region, *brush, r.S32(kFrameSize), r.S32(kFrameSize + 4), true);
      break;
    case EMR_INVERTRGN:
      device_.InvertRegion(*region, true);
      break;
    case EMR_PAINTRGN:
      // The paint record names no brush and uses the one selected in the device context.
      device_.FillRegion(*region, device_.State().brush, true);
      break;
  }
}

// Plays EMR_BITBLT and, when stretch is set, EMR_STRETCHBLT, whose record adds a source size.
// Rectangles are kept as x, y, width, height.
void EmfRecords::BitBlt(const RecordReader& r, bool stretch) {
  const double dest[4] = {Box(r, kBlitDest, 0), Box(r, kBlitDest, 1), Box(r, kBlitDest, 2),
                          Box(r, kBlitDest, 3)};
  const std::uint32_t rop = r.U32(kBlitRop);
  const cairo_matrix_t toSource = Xform(r, kBlitTransform);
  // A header size of zero marks a record without a bitmap, as for operations that use only the
  // brush and the destination. The device then gets a null image along with the raster operation.
  const auto dib = r.U32(kBlitBitmap + kInfoSize) != 0 ? Dib(r) : std::nullopt;
  // A plain copy does not scale, so its source is taken to be as large as its destination.
  double sourceRect[4] = {Box(r, kBlitSource, 0), Box(r, kBlitSource, 1), dest[2], dest[3]};
  if (stretch) {
    sourceRect[2] = Box(r, kBlitSourceSize, 0);
    sourceRect[3] = Box(r, kBlitSourceSize, 1);
  }
  // The source's own transform, for its scale and offset.
  if (dib && std::isfinite(toSource.xx) && toSource.xx != 0 && toSource.yy != 0 &&
      std::isfinite(toSource.yy)) {
    // Only scale and offset are applied; the rotation and shear terms are not used. With a scale
    // of 2 and an offset of 10, x 5 becomes 20 and a width of 30 becomes 60: the offset moves the
    // position but not the size.
    sourceRect[0] = sourceRect[0] * toSource.xx + toSource.x0;
    sourceRect[1] = sourceRect[1] * toSource.yy + toSource.y0;
    sourceRect[2] *= toSource.xx;
    sourceRect[3] *= toSource.yy;
  }
  // The bitmap holds the block that was copied; a block said to be larger than the bitmap
  // is the bitmap stretched over the destination.
  if (dib && !stretch) {
    // For a bitmap 50 pixels wide, a source from 20 with width 40 would end at 60, so the whole
    // bitmap is used instead. Overrunning in one direction resets both. This has to follow the
    // transform, since the comparison is in bitmap pixels.
    const double width = dib->image.Width(), height = dib->image.Height();
    if (sourceRect[0] + sourceRect[2] > width || sourceRect[1] + sourceRect[3] > height) {
      sourceRect[0] = sourceRect[1] = 0;
      sourceRect[2] = width;
      sourceRect[3] = height;
    }
  }
  device_.Blit(dest, dib ? &dib->image : nullptr, sourceRect, rop);
}

// Plays EMR_STRETCHDIBITS and, when toDevice is set, EMR_SETDIBITSTODEVICE, which may carry just a
// band of the bitmap's rows. The header is changed to describe that band before decoding.
void EmfRecords::StretchDib(const RecordReader& r, bool toDevice) {
  const auto info = Info(r, kDibBitmap), bits = Bits(r, kDibBitmap);
  if (info.size() < 16) return;
  // The source row as the record counts it. The band's start is taken off first, then the count is
  // turned to run from the top, using the height of the decoded image: with 100 rows stored
  // bottom-up, y 10 and height 20 become row 70.
  double y = Box(r, kDibSource, 1);
  // A copy, because the height may be rewritten below and the record's bytes are read-only.
  std::vector<std::uint8_t> header(info.begin(), info.end());
  if (toDevice) {
    // The bits hold only the band of scan lines from the first scan on: the bitmap drawn is
    // that band, its rows counted from the band's bottom.
    const std::uint32_t firstScan = r.U32(kDibFirstScan), scans = r.U32(kDibScans);
    // The number of scans becomes a signed height, so it must fit in 31 bits, and the header must
    // be long enough to hold the field that is overwritten.
    if (scans > 0x7FFFFFFF || header.size() < dib::field::kInfoHeaderSize) return;
    // A negative height marks a bitmap stored from the top down. The sign is carried over to the
    // band's height, so the decoder still sees the same row order.
    const bool topDown = ReadS32(header.data() + dib::field::kHeight) < 0;
    const std::int32_t height = topDown ? -std::int32_t(scans) : std::int32_t(scans);
    std::memcpy(header.data() + dib::field::kHeight, &height, 4);
    // Source row 30 of a band that starts at scan 20 is row 10 of the band.
    y -= firstScan;
  }
  const auto dib = DecodeRecordDib(header, bits, r.U32(kDibUsage));
  if (!dib) return;
  const double x = Box(r, kDibSource, 0), w = Box(r, kDibSourceSize, 0),
               h = Box(r, kDibSourceSize, 1);
  // Rows of a bitmap stored bottom-up count from its bottom.
  if (!dib->topDown) y = dib->image.Height() - y - h;
  const double sourceRect[4] = {x, y, w, h};
  // This record has no destination size: the block is drawn at the size of its source, as a plain
  // copy.
  if (toDevice) {
    const double dest[4] = {Box(r, kDibDest, 0), Box(r, kDibDest, 1), w, h};
    device_.Blit(dest, &dib->image, sourceRect, kSourceCopy);
    return;
  }
  const double dest[4] = {Box(r, kDibDest, 0), Box(r, kDibDest, 1), Box(r, kDibDestSize, 0),
                          Box(r, kDibDestSize, 1)};
  device_.Blit(dest, &dib->image, sourceRect, r.U32(kDibRop));
}

// Folds the record's constant alpha into the bitmap's pixels and then draws it as a source copy,
// so that the device needs no separate alpha value.
void EmfRecords::AlphaBlend(const RecordReader& r) {
  const double dest[4] = {Box(r, kBlitDest, 0), Box(r, kBlitDest, 1), Box(r, kBlitDest, 2),
                          Box(r, kBlitDest, 3)};
  auto dib = Dib(r);
  if (!dib) return;
  const double sourceRect[4] = {Box(r, kBlitSource, 0), Box(r, kBlitSource, 1),
                                Box(r, kBlitSourceSize, 0), Box(r, kBlitSourceSize, 1)};
  // The constant alpha scales every pixel's.
  const std::uint32_t constant = r.U8(kBlitAlpha);
  // At 255 scaling would change nothing, so the pixels and the image's format are left as decoded.
  if (constant != 255) {
    PixelImage& image = dib->image;
    for (int y = 0; y < image.Height(); ++y) {
      std::uint32_t* row = image.Row(y);
      for (int x = 0; x < image.Width(); ++x) {
        // An Rgb24 pixel has no alpha of its own, so it is made opaque before scaling.
        std::uint32_t p = image.Format() == PixelFormat::Rgb24 ? row[x] | kOpaque : row[x];
        std::uint32_t out = 0;
        // Alpha and the three colours are all scaled, which keeps a premultiplied pixel
        // premultiplied. With a constant of 128, an opaque white pixel ends with 128 in all four
        // bytes.
        for (int shift = 0; shift < 32; shift += 8)
          out |= Premultiply((p >> shift) & 0xFF, constant) << shift;
        row[x] = out;
      }
    }
    // The pixels now carry an alpha that an Rgb24 image would not show.
    image.SetFormat(PixelFormat::Argb32);
  }
  device_.Blit(dest, &dib->image, sourceRect, kSourceCopy);
}

// Turns the pixels of one colour fully transparent, then draws the bitmap as a source copy. The
// colour is in the field where BitBlt finds its raster operation.
void EmfRecords::TransparentBlt(const RecordReader& r) {
  const double dest[4] = {Box(r, kBlitDest, 0), Box(r, kBlitDest, 1), Box(r, kBlitDest, 2),
                          Box(r, kBlitDest, 3)};
  auto dib = Dib(r);
  if (!dib) return;
  const double sourceRect[4] = {Box(r, kBlitSource, 0), Box(r, kBlitSource, 1),
                                Box(r, kBlitSourceSize, 0), Box(r, kBlitSourceSize, 1)};
  // Pixels of the transparent colour are left out.
  const std::uint32_t key = 0xFF000000u | RgbOf(r.U32(kBlitRop));
  PixelImage& image = dib->image;
  const bool opaque = image.Format() == PixelFormat::Rgb24;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint32_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      // The key has full alpha, so Rgb24 pixels are given it too; otherwise none could be relied
      // on to match. In a bitmap with alpha, a pixel of the key's colour that is not opaque stays.
      const std::uint32_t pixel = opaque ? row[x] | kOpaque : row[x];
      row[x] = pixel == key ? 0 : pixel;
    }
  }
  // Needed for the zeroed pixels to count as transparent and not as black.
  image.SetFormat(PixelFormat::Argb32);
  device_.Blit(dest, &image, sourceRect, kSourceCopy);
}

void EmfRecords::Gradient(const RecordReader& r) {
  // The loops below read as many vertices and indexes as the record claims, so this check has to
  // come first.
  if (!Holds(EMR_GRADIENTFILL, r)) return;
  const std::uint64_t vertices = r.U32(kGradientVertices), pieces = r.U32(kGradientShapes);
  const int mode = int(r.U32(kGradientMode));
  // Mode 2 is a triangle fill, with three vertex indexes for each shape; the rectangle modes give
  // two opposite corners. Two triangles therefore have 6 indexes.
  const std::uint64_t per = mode == 2 ? 3 : 2;
  std::vector<PointD> points;
  std::vector<std::uint32_t> colors, indexes;
  for (std::size_t i = 0; i < vertices; ++i) {
    // A vertex is its point followed by 16-bit channels, of which red, green and blue are read.
    // The colours of vertex i thus start at 3 * i in colors.
    const std::size_t at = kGradientData + kVertexSize * i;
    points.push_back(PointAt(r, at));
    for (int c = 0; c < 3; ++c) colors.push_back(r.U16(at + kVertexColor + 2 * c));
  }
  // The indexes begin where the vertices end.
  const std::size_t indexesAt = kGradientData + std::size_t(vertices) * kVertexSize;
  for (std::size_t i = 0; i < pieces * per; ++i) indexes.push_back(r.U32(indexesAt + 4 * i));
  device_.GradientFill(points, colors, indexes, mode);
}

void EmfRecords::PolyDraw(const RecordReader& r, bool wide) {
  const std::uint64_t count = r.U32(kPolyCount);
  const auto points = Points(r, kPolyPoints, count, wide);
  // One type byte for each point, straight after the points: for 3 points they start 12 bytes on
  // in the 16-bit form and 24 in the 32-bit form.
  const auto types = r.Bytes(kPolyPoints + count * (wide ? 8 : 4), count);
  // Points gives an empty list when the points do not fit, so comparing sizes catches both arrays.
  // Points without types, or the reverse, are not drawn.
  if (points.size() == count && types.size() == count) device_.PolyDraw(points, types);
}

void EmfRecords::Arc(std::uint32_t type, const RecordReader& r) {
  const double box[4] = {Box(r, kParams, 0), Box(r, kParams, 1), Box(r, kParams, 2),
                         Box(r, kParams, 3)};
  // Play sends only four types here, so what is left after the first three is EMR_PIE.
  const GdiDevice::ArcKind kind = type == EMR_ARC     ? GdiDevice::ArcKind::Arc
                                  : type == EMR_ARCTO ? GdiDevice::ArcKind::ArcTo
                                  : type == EMR_CHORD ? GdiDevice::ArcKind::Chord
                                                      : GdiDevice::ArcKind::Pie;
  device_.Arc(kind, box, PointAt(r, kArcStart), PointAt(r, kArcEnd));
}

// An integer, though some programs write a float.
double EmfRecords::MiterLimit(const RecordReader& r) {
  const std::uint32_t bits = r.U32(kParams);
  // The bits of a float of ordinary size are a large integer: 10.0 is 0x41200000, far above
  // 0x10000, and is read as a float, while an integer 10 is taken as it is.
  return bits > 0x10000 ? double(r.F32(kParams)) : double(bits);
}

void EmfRecords::PolyText(const RecordReader& r, bool wide) {
  const std::uint64_t strings = r.U32(kPolyTextCount);
  // Stops at the first EMRTEXT that does not fit, so a count larger than the record cannot keep
  // the loop running. A string that Text drops does not stop the ones after it.
  for (std::size_t i = 0; i < strings && r.Has(kPolyTexts + kTextSize * i, kTextSize); ++i)
    Text(r, kPolyTexts + kTextSize * i, wide, r.U32(kGraphicsMode) == GM_ADVANCED);
}

// One call for each kind of record.
void EmfRecords::Play(std::uint32_t type, const RecordReader& r) {
  // Simple modes and colours are written straight into the device's state. What affects more than
  // one value, or draws, goes through a method of the device.
  switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      Poly(type, r);
      break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      PolyPoly(type, r);
      break;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
      PolyDraw(r, type == EMR_POLYDRAW);
      break;
    case EMR_SETWINDOWEXTEX:
      device_.SetWindowExt(Param(r, 0), Param(r, 1));
      break;
    case EMR_SETWINDOWORGEX:
      device_.SetWindowOrg(Param(r, 0), Param(r, 1));
      break;
    case EMR_SETVIEWPORTEXTEX:
      device_.SetViewportExt(Param(r, 0), Param(r, 1));
      break;
    case EMR_SETVIEWPORTORGEX:
      device_.SetViewportOrg(Param(r, 0), Param(r, 1));
      break;
    case EMR_SCALEVIEWPORTEXTEX:
      device_.ScaleViewportExt(Param(r, 0), Param(r, 1), Param(r, 2), Param(r, 3));
      break;
    case EMR_SCALEWINDOWEXTEX:
      device_.ScaleWindowExt(Param(r, 0), Param(r, 1), Param(r, 2), Param(r, 3));
      break;
    case EMR_SETBRUSHORGEX:
      device_.State().brushOrigin = PointAt(r, kParams);
      break;
    case EMR_SETPIXELV:
      device_.SetPixel(PointAt(r, kParams), r.U32(kPixelColor));
      break;
    case EMR_SETMAPMODE:
      device_.SetMapMode(int(r.U32(kParams)));
      break;
    case EMR_SETBKMODE:
      // A value that is not TRANSPARENT counts as OPAQUE, so the state holds one of the two. The
      // fill mode and the arc direction are treated in the same way.
      device_.State().bkMode = r.U32(kParams) == TRANSPARENT ? TRANSPARENT : OPAQUE;
      break;
    case EMR_SETPOLYFILLMODE:
      device_.State().polyFillMode = r.U32(kParams) == WINDING ? WINDING : ALTERNATE;
      break;
    case EMR_SETROP2:
      // The binary raster operations are numbered 1 to 16; with another value the mode set before
      // stays.
      if (r.U32(kParams) >= 1 && r.U32(kParams) <= 16) device_.State().rop2 = int(r.U32(kParams));
      break;
    case EMR_SETTEXTALIGN:
      device_.State().textAlign = r.U32(kParams);
      break;
    case EMR_SETTEXTCOLOR:
      device_.State().textColor = r.U32(kParams);
      break;
    case EMR_SETBKCOLOR:
      device_.State().bkColor = r.U32(kParams);
      break;
    case EMR_OFFSETCLIPRGN:
      device_.OffsetClipRegion(Param(r, 0), Param(r, 1));
      break;
    case EMR_MOVETOEX:
      device_.MoveTo(PointAt(r, kParams));
      break;
    case EMR_EXCLUDECLIPRECT:
      device_.ExcludeClipRect(Box(r, kParams, 0), Box(r, kParams, 1), Box(r, kParams, 2),
                              Box(r, kParams, 3));
      break;
    case EMR_INTERSECTCLIPRECT:
      device_.IntersectClipRect(Box(r, kParams, 0), Box(r, kParams, 1), Box(r, kParams, 2),
                                Box(r, kParams, 3));
      break;
    case EMR_SAVEDC:
      device_.SaveDC();
      break;
    case EMR_RESTOREDC:
      // The parameter is signed: in GDI a negative one counts back from the latest save, -1 being
      // that save, and a positive one names a saved level.
      device_.RestoreDC(Param(r, 0));
      break;
    case EMR_SETWORLDTRANSFORM:
      device_.SetWorldTransform(Xform(r, kParams));
      break;
    case EMR_MODIFYWORLDTRANSFORM:
      device_.ModifyWorldTransform(Xform(r, kParams), int(r.U32(kTransformMode)));
      break;
    case EMR_SELECTOBJECT:
      device_.SelectObject(r.U32(kObjectIndex));
      break;
    case EMR_CREATEPEN:
      CreatePen(r, false);
      break;
    case EMR_EXTCREATEPEN:
      CreatePen(r, true);
      break;
    case EMR_CREATEBRUSHINDIRECT:
      CreateBrush(r);
      break;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
      CreatePatternBrush(r, type == EMR_CREATEMONOBRUSH);
      break;
    case EMR_EXTCREATEFONTINDIRECTW:
      CreateFont(r);
      break;
    case EMR_CREATEPALETTE:
      // The colours are not read. An empty palette takes the slot, so the index refers to an
      // object as the metafile expects.
      device_.CreateObject(r.U32(kObjectIndex), Palette{});
      break;
    case EMR_DELETEOBJECT:
      device_.DeleteObject(r.U32(kObjectIndex));
      break;
    case EMR_ANGLEARC:
      device_.AngleArc(PointAt(r, kParams), r.U32(kAngleArcRadius), r.F32(kAngleArcStart),
                       r.F32(kAngleArcSweep));
      break;
    case EMR_ELLIPSE:
      device_.Ellipse(Box(r, kParams, 0), Box(r, kParams, 1), Box(r, kParams, 2),
                      Box(r, kParams, 3));
      break;
    case EMR_RECTANGLE:
      device_.Rectangle(Box(r, kParams, 0), Box(r, kParams, 1), Box(r, kParams, 2),
                        Box(r, kParams, 3));
      break;
    case EMR_ROUNDRECT:
      device_.RoundRect(Box(r, kParams, 0), Box(r, kParams, 1), Box(r, kParams, 2),
                        Box(r, kParams, 3), Box(r, kCorner, 0), Box(r, kCorner, 1));
      break;
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE:
      Arc(type, r);
      break;
    case EMR_LINETO:
      device_.LineTo(PointAt(r, kParams));
      break;
    case EMR_SETARCDIRECTION:
      device_.State().arcDirection =
          r.U32(kParams) == AD_CLOCKWISE ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE;
      break;
    case EMR_SETMITERLIMIT:
      device_.State().miterLimit = MiterLimit(r);
      break;
    case EMR_BEGINPATH:
      device_.BeginPath();
      break;
    case EMR_ENDPATH:
      device_.EndPath();
      break;
    case EMR_CLOSEFIGURE:
      device_.CloseFigure();
      break;
    case EMR_FILLPATH:
      device_.FillPath();
      break;
    case EMR_STROKEANDFILLPATH:
      device_.StrokeAndFillPath();
      break;
    case EMR_STROKEPATH:
      device_.StrokePath();
      break;
    case EMR_FLATTENPATH:
      device_.FlattenPath();
      break;
    case EMR_SELECTCLIPPATH:
      device_.SelectClipPath(int(r.U32(kParams)));
      break;
    case EMR_ABORTPATH:
      device_.AbortPath();
      break;
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
      RegionRecord(type, r);
      break;
    case EMR_EXTSELECTCLIPRGN:
      ClipRegion(r);
      break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
      BitBlt(r, type == EMR_STRETCHBLT);
      break;
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
      StretchDib(r, type == EMR_SETDIBITSTODEVICE);
      break;
    case EMR_ALPHABLEND:
      AlphaBlend(r);
      break;
    case EMR_TRANSPARENTBLT:
      TransparentBlt(r);
      break;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
      Text(r, kExtText, type == EMR_EXTTEXTOUTW, r.U32(kGraphicsMode) == GM_ADVANCED);
      break;
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW:
      PolyText(r, type == EMR_POLYTEXTOUTW);
      break;
    case EMR_SMALLTEXTOUT:
      SmallText(r);
      break;
    case EMR_GRADIENTFILL:
      Gradient(r);
      break;
    default:
      break;  // comments (EMF+ among them), palettes, colour management and the rest
  }
}

}  // namespace

// Walks the records from firstRecord on until the end record, a malformed header, the end of the
// data, or a stop by the device or the clock. It reports nothing back, and what was drawn before a
// stop remains.
void PlayEnhancedRecords(std::span<const std::uint8_t> metafile, std::size_t firstRecord,
                         GdiDevice& device, PlayingTime::Clock::time_point until,
                         const std::atomic<bool>* abandoned) {
  EmfRecords records(device);
  PlayingTime time(until, abandoned);
  std::size_t at = firstRecord;
  // The header's 8 bytes must be there before they are read. Exhaustion and time are looked at
  // between records, so a record once begun is not cut short from here.
  while (at + 8 <= metafile.size() && !device.Exhausted() && !time.Over()) {
    const RecordReader head(metafile.subspan(at, 8));
    const std::uint32_t type = head.U32(0), size = head.U32(4);
    // The smallest size of 8 also guarantees progress, since a size of 0 would repeat the same
    // record forever. The size is compared with the bytes left, not added to the position, so a
    // huge one cannot overflow.
    if (size < 8 || size % 4 != 0 || size > metafile.size() - at) return;
    if (type == EMR_EOF) return;
    // The reader sees this record alone, so a count or offset in it cannot reach into the records
    // that follow.
    records.Play(type, RecordReader(metafile.subspan(at, size)));
    at += size;
  }
}
