#include "platform/graphics/metafile/linux/WmfPlayer.h"

#include <vector>

#include "platform/graphics/metafile/RecordReader.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/linux/Charset.h"
#include "platform/graphics/metafile/linux/RecordDib.h"
#include "platform/graphics/metafile/linux/SymbolFaces.h"

using namespace gdi;
using namespace meta;

namespace {

class WmfRecords {
 public:
  explicit WmfRecords(GdiDevice& device) : device_(device) {}
  void Play(std::uint16_t function, const RecordReader& r);

 private:
  // The record's 16-bit parameters, in the order they are stored.
  static std::int16_t P(const RecordReader& r, std::size_t i) { return r.S16(6 + 2 * i); }
  static std::uint16_t U(const RecordReader& r, std::size_t i) { return r.U16(6 + 2 * i); }
  static std::uint32_t U32At(const RecordReader& r, std::size_t i) { return r.U32(6 + 2 * i); }
  static std::size_t ParameterWords(const RecordReader& r) { return (r.Size() - 6) / 2; }

  std::vector<PointD> Points(const RecordReader& r, std::size_t firstWord,
                             std::uint64_t count) const {
    std::vector<PointD> points;
    if (!r.Has(6 + 2 * firstWord, count * 4)) return points;
    for (std::size_t i = 0; i < count; ++i)
      points.push_back({double(P(r, firstWord + 2 * i)), double(P(r, firstWord + 2 * i + 1))});
    return points;
  }
  void Create(GdiObject object) { device_.CreateObjectInFreeSlot(std::move(object)); }
  void SelectClipRegion(const RecordReader& r);
  void CreatePen(const RecordReader& r);
  void CreateBrush(const RecordReader& r);
  void CreatePatternBrush(const RecordReader& r);
  void CreateFont(const RecordReader& r);
  void CreateRegion(const RecordReader& r);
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
  font.height = P(r, 0);
  font.width = P(r, 1);
  font.escapement = P(r, 2);
  font.orientation = P(r, 3);
  font.weight = P(r, 4);
  font.italic = r.U8(16) != 0;
  font.underline = r.U8(17) != 0;
  font.strikeOut = r.U8(18) != 0;
  font.charSet = r.U8(19);
  font.pitchAndFamily = r.U8(23);
  std::u32string face;
  for (std::size_t i = 24; i < 24 + 32 && i < r.Size() && r.U8(i) != 0; ++i)
    face.push_back(char32_t(r.U8(i)));
  // Face names are in the system's code page, which for these fonts is Windows-1252.
  const std::u32string decoded = DecodeCharsetText(
      r.Bytes(24, face.size()), font.charSet == SYMBOL_CHARSET ? ANSI_CHARSET : font.charSet);
  for (char32_t c : decoded) {
    if (c < 0x80) {
      font.face.push_back(char(c));
    } else if (c < 0x800) {
      font.face.push_back(char(0xC0 | c >> 6));
      font.face.push_back(char(0x80 | (c & 0x3F)));
    } else {
      font.face.push_back(char(0xE0 | (c >> 12 & 0x0F)));
      font.face.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      font.face.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  Create(font);
}

// A region object: its header, then scans of the y range each with their x pairs.
void WmfRecords::CreateRegion(const RecordReader& r) {
  Region region;
  const std::size_t scans = U(r, 5);
  std::size_t at = 6 + 2 * 10;  // past the header and the bounding box
  for (std::size_t s = 0; s < scans && r.Has(at, 6); ++s) {
    const std::size_t count = r.U16(at);
    const double top = r.S16(at + 2), bottom = r.S16(at + 4);
    if (!r.Has(at + 6, count * 2 + 2)) break;
    for (std::size_t i = 0; i + 1 < count; i += 2)
      region.rects.push_back(
          {double(r.S16(at + 6 + 2 * i)), top, double(r.S16(at + 6 + 2 * i + 2)), bottom});
    at += 6 + count * 2 + 2;
  }
  Create(region);
}

void WmfRecords::Text(const RecordReader& r) {
  TextRun run;
  const std::size_t count = U(r, 0);
  const auto bytes = r.Bytes(8, count);
  if (bytes.size() != count) return;
  const std::size_t after = 1 + (count + 1) / 2;
  run.reference = {double(P(r, after + 1)), double(P(r, after))};
  run.text = DecodeCharsetText(bytes, TextCharset(device_.State().font));
  device_.Text(run);
}

void WmfRecords::ExtText(const RecordReader& r) {
  TextRun run;
  run.reference = {double(P(r, 1)), double(P(r, 0))};
  const std::size_t count = U(r, 2);
  run.options = U(r, 3);
  std::size_t at = 6 + 8;
  if (run.options & (ETO_OPAQUE | ETO_CLIPPED)) {
    for (int i = 0; i < 4; ++i) run.rect[i] = r.S16(at + 2 * i);
    at += 8;
  }
  const auto bytes = r.Bytes(at, count);
  if (bytes.size() != count) return;
  run.text = DecodeCharsetText(bytes, TextCharset(device_.State().font));
  at += count + (count & 1);
  if (r.Has(at, count * 2))
    for (std::size_t i = 0; i < count; ++i) run.dx.push_back(r.S16(at + 2 * i));
  if (run.dx.size() > run.text.size()) {
    // Advances are per byte; a character of several bytes takes theirs together.
    std::vector<double> merged;
    const auto decodedOne = [&](std::size_t from, std::size_t length) {
      return DecodeCharsetText(bytes.subspan(from, length), TextCharset(device_.State().font))
          .size();
    };
    std::size_t i = 0;
    while (i < count) {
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

void WmfRecords::DibBlit(std::uint16_t function, const RecordReader& r) {
  // Parameters after the raster operation, in stored order, until the bitmap.
  std::size_t words;
  switch (function) {
    case META_DIBBITBLT:
      words = 6;
      break;
    case META_DIBSTRETCHBLT:
      words = 8;
      break;
    case META_STRETCHDIB:
      words = 9;
      break;
    default:  // META_SETDIBTODEV
      words = 9;
      break;
  }
  const bool withRop = function != META_SETDIBTODEV;
  const std::size_t first = withRop ? 2 : 0;
  // A bit block transfer without a bitmap has one more, unused, word.
  const bool withoutBitmap = (function == META_DIBBITBLT || function == META_DIBSTRETCHBLT) &&
                             ParameterWords(r) == first + words + 1;
  const std::uint32_t rop = withRop ? U32At(r, 0) : 0x00CC0020;
  std::vector<double> p;
  for (std::size_t i = 0; i < words + (withoutBitmap ? 1 : 0); ++i) p.push_back(P(r, first + i));
  if (withoutBitmap) p.erase(p.begin() + (function == META_DIBBITBLT ? 2 : 4));
  const std::size_t bitmapAt = 6 + 2 * (first + words);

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
  auto dib = DecodePackedDib(r.Bytes(bitmapAt, r.Size() - std::min(r.Size(), bitmapAt)), usage);
  if (!dib) return;
  // The DIB records count source rows from the bitmap's bottom, as StretchDIBits does.
  if (!dib->topDown && (function == META_STRETCHDIB || function == META_SETDIBTODEV))
    source[1] = dib->image.Height() - source[1] - source[3];
  device_.Blit(dest, &dib->image, source, rop);
}

void WmfRecords::PatBlt(const RecordReader& r) {
  const double dest[4] = {double(P(r, 5)), double(P(r, 4)), double(P(r, 3)), double(P(r, 2))};
  const double none[4] = {0, 0, 0, 0};
  device_.Blit(dest, nullptr, none, U32At(r, 0));
}

void WmfRecords::RegionRecord(std::uint16_t function, const RecordReader& r) {
  const GdiObject* regionObject = device_.ObjectAt(U(r, 0));
  const Region* region = regionObject ? std::get_if<Region>(regionObject) : nullptr;
  if (!region) return;
  if (function == META_INVERTREGION) {
    device_.InvertRegion(*region, false);
    return;
  }
  if (function == META_PAINTREGION) {
    device_.FillRegion(*region, device_.State().brush, false);
    return;
  }
  const GdiObject* brushObject = device_.ObjectAt(U(r, 1));
  const Brush* brush = brushObject ? std::get_if<Brush>(brushObject) : nullptr;
  if (!brush) return;
  if (function == META_FILLREGION)
    device_.FillRegion(*region, *brush, false);
  else
    device_.FrameRegion(*region, *brush, P(r, 3), P(r, 2), false);
}

void WmfRecords::SelectClipRegion(const RecordReader& r) {
  if (!device_.ObjectAt(U(r, 0))) {
    device_.SelectClipRegion(nullptr, RGN_COPY);
    return;
  }
  device_.SelectObject(U(r, 0));
}

void WmfRecords::CreatePen(const RecordReader& r) {
  Pen pen;
  pen.style = U(r, 0);
  pen.width = P(r, 1);
  pen.color = U32At(r, 3);
  Create(pen);
}

void WmfRecords::CreateBrush(const RecordReader& r) {
  Brush brush;
  brush.style = U(r, 0);
  brush.color = U32At(r, 1);
  brush.hatch = U(r, 3);
  if (brush.style != BS_SOLID && brush.style != BS_NULL && brush.style != BS_HATCHED)
    brush.style = BS_SOLID;
  Create(brush);
}

void WmfRecords::CreatePatternBrush(const RecordReader& r) {
  Brush brush;
  brush.style = BS_DIBPATTERN;
  auto dib = DecodePackedDib(r.Bytes(10, r.Size() - std::min<std::size_t>(r.Size(), 10)), U(r, 1));
  if (dib)
    brush.pattern = std::make_shared<const PixelImage>(std::move(dib->image));
  else
    brush = Brush{BS_SOLID, 0x808080, 0, nullptr, false};
  Create(brush);
}

void WmfRecords::PolyPolygon(const RecordReader& r) {
  const std::size_t polygons = U(r, 0);
  std::vector<std::uint32_t> counts;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < polygons && r.Has(8 + 2 * i, 2); ++i) {
    counts.push_back(U(r, 1 + i));
    total += counts.back();
  }
  const auto points = Points(r, 1 + polygons, total);
  if (points.size() == total) device_.PolyPolygon(points, counts);
}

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
      device_.ScaleWindowExt(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_SCALEVIEWPORTEXT:
      device_.ScaleViewportExt(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_SAVEDC:
      device_.SaveDC();
      break;
    case META_RESTOREDC:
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
      Create(Brush{BS_SOLID, 0x808080, 0, nullptr, false});
      break;
    case META_CREATEFONTINDIRECT:
      CreateFont(r);
      break;
    case META_CREATEPALETTE:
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
      device_.Polygon(Points(r, 1, U(r, 0)));
      break;
    case META_POLYLINE:
      device_.Polyline(Points(r, 1, U(r, 0)));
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
      device_.RoundRect(P(r, 5), P(r, 4), P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
      Arc(function, r);
      break;
    case META_SETPIXEL:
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

void PlayWindowsRecords(std::span<const std::uint8_t> metafile, std::size_t firstRecord,
                        GdiDevice& device, PlayingTime::Clock::time_point until,
                        const std::atomic<bool>* abandoned) {
  WmfRecords records(device);
  PlayingTime time(until, abandoned);
  std::size_t at = firstRecord;
  while (at + 6 <= metafile.size() && !device.Exhausted() && !time.Over()) {
    const RecordReader head(metafile.subspan(at, 6));
    const std::uint64_t size = std::uint64_t(head.U32(0)) * 2;
    const std::uint16_t function = head.U16(4);
    if (function == META_EOF || size < 6 || size > metafile.size() - at) return;
    records.Play(function, RecordReader(metafile.subspan(at, std::size_t(size))));
    at += std::size_t(size);
  }
}
