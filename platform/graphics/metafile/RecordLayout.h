#pragma once
// Where the fields of each record kind lie, in bytes from the record's start, as the formats
// lay them out: the one place the player and the Windows guard both read them from.
#include <cstddef>

namespace emr::field {
// Every record: its type at 0, its size at 4; the plain ones (a value, a point, a size, a
// box, a transform) have their parameters from 8.
inline constexpr std::size_t kParams = 8;
// The object records (create, select, delete): the object's slot at 8.
inline constexpr std::size_t kObjectIndex = 8;
// A rounded rectangle's corner size after its box; an arc's start and end points.
inline constexpr std::size_t kCorner = 24, kArcStart = 24, kArcEnd = 32;
// AngleArc: its centre, radius and angles. SetPixelV: its point, then its colour.
inline constexpr std::size_t kAngleArcRadius = 16, kAngleArcStart = 20, kAngleArcSweep = 24,
                             kPixelColor = 16;
// ModifyWorldTransform: the transform, then how it combines.
inline constexpr std::size_t kTransformMode = 32;

// The poly records: their bounds, a count of points at 24, the points from 28.
inline constexpr std::size_t kPolyCount = 24, kPolyPoints = 28;
// The polypoly records: counts of polygons at 24 and of points at 28, each polygon's count
// from 32, then the points.
inline constexpr std::size_t kPolygons = 24, kPolyPolyPoints = 28, kPolygonCounts = 32;

// A bitmap a record carries, by four fields: the offset and size of its header, the offset
// and size of its pixels.
inline constexpr std::size_t kInfoOffset = 0, kInfoSize = 4, kBitsOffset = 8, kBitsSize = 12,
                             kBitmapFields = 16;
// Pens: style, width, colour; 28 bytes. An extended pen: its bitmap's fields from 12, then
// style, width, brush style, colour, and its count of style entries, the entries from 52.
inline constexpr std::size_t kPenStyle = 12, kPenWidth = 16, kPenColor = 24, kPenSize = 28;
inline constexpr std::size_t kExtPenBitmap = 12, kExtPenStyle = 28, kExtPenWidth = 32,
                             kExtPenBrushStyle = 36, kExtPenColor = 40, kPenStyleCount = 48,
                             kPenStyles = 52;
// Brushes: style, colour, hatch; 24 bytes. A pattern brush: how its colours are given, then
// its bitmap's fields; 32 bytes.
inline constexpr std::size_t kBrushStyle = 12, kBrushColor = 16, kBrushHatch = 20, kBrushSize = 24;
inline constexpr std::size_t kPatternUsage = 12, kPatternBitmap = 16, kPatternSize = 32;
// A font: its LOGFONTW from 12, the face's 32 UTF-16 characters from 40; 104 bytes.
inline constexpr std::size_t kFontHeight = 12, kFontWidth = 16, kFontEscapement = 20,
                             kFontOrientation = 24, kFontWeight = 28, kFontItalic = 32,
                             kFontUnderline = 33, kFontStrikeOut = 34, kFontCharSet = 35,
                             kFontPitchAndFamily = 39, kFontFace = 40, kFontFaceBytes = 64,
                             kFontSize = 104;
// A palette: its count of entries at 14, the entries from 16. SetPaletteEntries: its count
// at 16, the entries from 20.
inline constexpr std::size_t kPaletteCount = 14, kPaletteEntries = 16, kSetEntriesCount = 16,
                             kSetEntries = 20;
// A comment: its size at 8, its data from 12.
inline constexpr std::size_t kCommentSize = 8, kCommentData = 12;

// The region records: the region's size at 24, the brush's slot at 28; a frame's width and
// height at 32; the region from 32 (fill), 40 (frame) or 28 (invert, paint). Selecting a
// clip region: its size at 8, the mode at 12, the region from 16.
inline constexpr std::size_t kRegionSize = 24, kRegionBrush = 28, kFrameSize = 32, kFillRegion = 32,
                             kFrameRegion = 40, kPaintRegion = 28;
inline constexpr std::size_t kClipRegionSize = 8, kClipMode = 12, kClipRegion = 16;
// A region: its count of rectangles at 8 of a 32-byte header, then rectangles of 16 bytes.
inline constexpr std::size_t kRegionCount = 8, kRegionHeader = 32, kRegionRect = 16;

// GradientFill: counts of vertices and of shapes, the mode, the vertices of 16 bytes (a
// point, then three 16-bit channels) from 36, then each shape's vertex indexes.
inline constexpr std::size_t kGradientVertices = 24, kGradientShapes = 28, kGradientMode = 32,
                             kGradientData = 36, kVertexSize = 16, kVertexColor = 8;

// The bit block records (BitBlt, StretchBlt, AlphaBlend, TransparentBlt): the destination,
// the raster operation (AlphaBlend's blending, its constant alpha at 42; TransparentBlt's
// colour), the source's corner and transform, the bitmap's usage and fields; StretchBlt's
// and the others' source size from 100.
inline constexpr std::size_t kBlitDest = 24, kBlitRop = 40, kBlitAlpha = 42, kBlitSource = 44,
                             kBlitTransform = 52, kBlitUsage = 80, kBlitBitmap = 84,
                             kBlitSourceSize = 100;
// MaskBlt and PlgBlt: a bitmap and a mask, each by its fields; their fixed sizes.
inline constexpr std::size_t kMaskBltBitmap = 84, kMaskBltMask = 112, kMaskBltSize = 128,
                             kPlgBltBitmap = 96, kPlgBltMask = 124, kPlgBltSize = 140;
// SetDIBitsToDevice and StretchDIBits: the destination's corner, the source's corner and
// size, the bitmap's fields, its usage; then the first scan and count of scans
// (SetDIBitsToDevice) or the raster operation and the destination's size (StretchDIBits).
inline constexpr std::size_t kDibDest = 24, kDibSource = 32, kDibSourceSize = 40, kDibBitmap = 48,
                             kDibUsage = 64, kDibFirstScan = 68, kDibScans = 72, kDibRop = 68,
                             kDibDestSize = 72, kDibFixed = 76;

// An EMRTEXT: reference point, count of characters, offset of the string, options,
// rectangle, offset of the advances; 40 bytes.
inline constexpr std::size_t kTextChars = 8, kTextString = 12, kTextOptions = 16, kTextRect = 20,
                             kTextAdvances = 36, kTextSize = 40;
// The text records: the graphics mode at 24; one EMRTEXT at 36, or a count of them at 36
// and the EMRTEXTs from 40.
inline constexpr std::size_t kGraphicsMode = 24, kExtText = 36, kPolyTextCount = 36,
                             kPolyTexts = 40;
// SmallTextOut: reference point, count of characters, options, graphics mode; then the
// rectangle from 36 unless the options leave it out, then the characters.
inline constexpr std::size_t kSmallTextChars = 16, kSmallTextOptions = 20, kSmallTextMode = 24,
                             kSmallTextRect = 36, kSmallTextRectSize = 16;
}  // namespace emr::field

namespace dib::field {
// A bitmap's header: its size, width and height (32-bit, or 16-bit in the old 12-byte core
// header), bits a pixel, compression, count of colours used; the header of 40 bytes.
inline constexpr std::size_t kWidth = 4, kHeight = 8, kBitCount = 14, kCompression = 16,
                             kColorsUsed = 32, kInfoHeaderSize = 40;
inline constexpr std::size_t kCoreWidth = 4, kCoreHeight = 6, kCoreBitCount = 10,
                             kCoreHeaderSize = 12;
}  // namespace dib::field

namespace meta::field {
// Every record: its size in 16-bit words at 0, its function at 4, its parameters from 6.
inline constexpr std::size_t kParams = 6;
// The object records (select, delete, select a palette or clip region, invert and paint a
// region): the object's slot. FillRegion and FrameRegion: the region's, then the brush's,
// then (a frame) its height and width.
inline constexpr std::size_t kObject = 6, kRegionObject = 6, kBrushObject = 8, kFrameHeight = 10,
                             kFrameWidth = 12;
// Polygon and Polyline: a count of points, the points from 8. PolyPolygon: a count of
// polygons, each one's count of points from 8, then the points.
inline constexpr std::size_t kPolyCount = 6, kPolyPoints = 8, kPolygons = 6, kPolygonCounts = 8;
// TextOut: the length of the string, the string from 8, padded to a word, then the y and x
// of its reference point.
inline constexpr std::size_t kTextLength = 6, kTextString = 8;
// ExtTextOut: y, x, the count of characters, options; the rectangle from 14 when the options
// ask for it, then the characters.
inline constexpr std::size_t kExtTextY = 6, kExtTextX = 8, kExtTextCount = 10, kExtTextOptions = 12,
                             kExtTextRect = 14, kExtTextRectSize = 8;
// The palette records: the first entry or version, a count of entries, the entries from 10.
// An escape: its function, a count of bytes, the bytes from 10.
inline constexpr std::size_t kPaletteCount = 8, kPaletteEntries = 10, kEscapeCount = 8,
                             kEscapeData = 10;
// CreatePenIndirect: style, width, colour. CreateBrushIndirect: style, colour, hatch.
inline constexpr std::size_t kPenStyle = 6, kPenWidth = 8, kPenColor = 12, kBrushStyle = 6,
                             kBrushColor = 8, kBrushHatch = 12;
// CreateFontIndirect: its LOGFONT from 6, the face's 32 characters from 24.
inline constexpr std::size_t kFontHeight = 6, kFontWidth = 8, kFontEscapement = 10,
                             kFontOrientation = 12, kFontWeight = 14, kFontItalic = 16,
                             kFontUnderline = 17, kFontStrikeOut = 18, kFontCharSet = 19,
                             kFontPitchAndFamily = 23, kFontFace = 24, kFontFaceBytes = 32;
// CreateRegion: a region of a 22-byte header (its count of scans at 10) and scans, each a
// count of x values, top, bottom, the x values from 6, and the count again.
inline constexpr std::size_t kRegionScanCount = 16, kRegionScans = 28, kScanTop = 2,
                             kScanBottom = 4, kScanValues = 6;
// PatBlt: the raster operation, then height, width, y, x.
inline constexpr std::size_t kPatBltRop = 6;
// The bitmap records: DIBCreatePatternBrush's usage and bitmap; where the other records'
// bitmaps start after their fixed parameters, and where StretchDIB's and SetDIBToDev's usage
// lies. The old device-dependent bitmap: height at 4, bytes a row at 6, rows from 10.
inline constexpr std::size_t kPatternUsage = 8, kPatternDib = 10, kDibBitBltBitmap = 22,
                             kDibStretchBltBitmap = 26, kStretchDibBitmap = 28,
                             kStretchDibUsage = 10, kSetDibToDevBitmap = 24, kSetDibToDevUsage = 6,
                             kBitBltBitmap = 22, kStretchBltBitmap = 26, kPatternBitmap16 = 6;
inline constexpr std::size_t kBitmap16Height = 4, kBitmap16RowBytes = 6, kBitmap16Bits = 10;
}  // namespace meta::field
