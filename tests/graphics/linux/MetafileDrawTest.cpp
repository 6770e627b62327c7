// Rules of drawing that small metafiles show pixel by pixel. The pictures are drawn 101
// pixels square, so that a frame or box of 100 units maps one unit to one pixel.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "tests/graphics/MetafileBuilder.h"

namespace {

using namespace emr;
using namespace meta;
constexpr std::int32_t kNullPen = std::int32_t(0x80000008), kBlackPen = std::int32_t(0x80000007);
constexpr std::int32_t kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF, kEmpty = 0;

// A picture drawn with a red brush and no pen, then the records given.
EmfBuilder RedFills() {
  EmfBuilder emf;
  emf.Record(EMR_SELECTOBJECT, {kNullPen})
      .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, kRed, 0})
      .Record(EMR_SELECTOBJECT, {1});
  return emf;
}

PixelImage Draw(const std::vector<std::uint8_t>& file) {
  const MetafileHeader header = ReadMetafileHeader(file);
  return RasterizeMetafile(header, 101, 101, 101, 101);
}

std::uint32_t At(const PixelImage& image, int x, int y) {
  return image.Row(y)[x];
}

// The smallest box around the pixels that are drawn at all.
struct Ink {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};
Ink InkOf(const PixelImage& image) {
  Ink ink;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (At(image, x, y) >> 24) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// Every pixel of the rectangle left..right-1 by top..bottom-1 is the colour and every pixel
// just outside it is not.
void ExpectFilled(const PixelImage& image, int left, int top, int right, int bottom,
                  std::uint32_t color) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ASSERT_EQ(At(image, x, y), color) << x << "," << y;
  for (int x = left; x < right; ++x) {
    EXPECT_NE(At(image, x, top - 1), color) << x;
    EXPECT_NE(At(image, x, bottom), color) << x;
  }
  for (int y = top; y < bottom; ++y) {
    EXPECT_NE(At(image, left - 1, y), color) << y;
    EXPECT_NE(At(image, right, y), color) << y;
  }
}

// A picture whose playing takes longer than its time shows the records played by then: with
// no time at all, those before the player first looks at the clock.
TEST(MetafileDraw, APlayingEndsAtItsTimeWithTheRecordsPlayedSoFar) {
  EmfBuilder emf;
  for (std::int32_t i = 0; i < 1010; ++i) emf.Record(EMR_SETPIXELV, {i % 101, i / 101, kRed});
  const std::vector<std::uint8_t> file = emf.Build();
  const PixelImage cut =
      RasterizeMetafile(ReadMetafileHeader(file), 101, 101, 101, 101, std::chrono::milliseconds(0));
  EXPECT_EQ(At(cut, 0, 0), kRedPixel);
  EXPECT_EQ(At(cut, 100, 9), kEmpty);
  const PixelImage whole = Draw(file);
  EXPECT_EQ(At(whole, 100, 9), kRedPixel);
}

TEST(MetafileDraw, ARectangleFillsItsBoxWithoutTheRightAndBottomEdges) {
  const auto image = Draw(RedFills().Record(EMR_RECTANGLE, {10, 20, 30, 25}).Build());
  ExpectFilled(image, 10, 20, 30, 25, kRedPixel);
  EXPECT_EQ(At(image, 0, 0), kEmpty);  // nothing drawn stays empty
}

TEST(MetafileDraw, MappingModesMapLogicalUnitsToTheDevice) {
  // Anisotropic: a window of 1000 on a viewport of 100 pixels.
  const auto anisotropic = Draw(RedFills()
                                    .Record(EMR_SETMAPMODE, {8})
                                    .Record(EMR_SETWINDOWEXTEX, {1000, 500})
                                    .Record(EMR_SETVIEWPORTEXTEX, {100, 100})
                                    .Record(EMR_RECTANGLE, {100, 100, 300, 200})
                                    .Build());
  ExpectFilled(anisotropic, 10, 20, 30, 40, kRedPixel);
  // Tenths of a millimetre with y up, on a device of 10 pixels to the millimetre: one unit
  // to the pixel, the origin moved to the bottom.
  const auto lometric = Draw(RedFills()
                                 .Record(EMR_SETMAPMODE, {2})
                                 .Record(EMR_SETVIEWPORTORGEX, {0, 100})
                                 .Record(EMR_RECTANGLE, {10, 90, 30, 70})
                                 .Build());
  ExpectFilled(lometric, 10, 10, 30, 30, kRedPixel);
  // The window's origin moves the drawing the other way.
  const auto moved = Draw(RedFills()
                              .Record(EMR_SETWINDOWORGEX, {-5, -5})
                              .Record(EMR_RECTANGLE, {10, 10, 20, 20})
                              .Build());
  ExpectFilled(moved, 15, 15, 25, 25, kRedPixel);
}

TEST(MetafileDraw, ClipRectanglesIntersectAndExclude) {
  const auto intersected = Draw(RedFills()
                                    .Record(EMR_INTERSECTCLIPRECT, {0, 0, 20, 100})
                                    .Record(EMR_RECTANGLE, {10, 10, 30, 30})
                                    .Build());
  ExpectFilled(intersected, 10, 10, 20, 30, kRedPixel);
  const auto excluded = Draw(RedFills()
                                 .Record(EMR_EXCLUDECLIPRECT, {15, 15, 25, 25})
                                 .Record(EMR_RECTANGLE, {10, 10, 30, 30})
                                 .Build());
  EXPECT_EQ(At(excluded, 12, 12), kRedPixel);
  EXPECT_EQ(At(excluded, 15, 15), kEmpty);
  EXPECT_EQ(At(excluded, 24, 24), kEmpty);
  EXPECT_EQ(At(excluded, 25, 25), kRedPixel);
}

TEST(MetafileDraw, FillModeDecidesWhetherANestedFigureIsAHole) {
  // Two squares turning the same way, one inside the other.
  const auto nested = [](int mode) {
    return RedFills()
        .Record(EMR_SETPOLYFILLMODE, {mode})
        .Record(EMR_POLYPOLYGON, {0,  0,  0,  0,  2,  8,  4,  4,  10, 10, 40, 10,
                                  40, 40, 10, 40, 20, 20, 30, 20, 30, 30, 20, 30})
        .Build();
  };
  const auto alternate = Draw(nested(1)), winding = Draw(nested(2));
  EXPECT_EQ(At(alternate, 15, 15), kRedPixel);
  EXPECT_EQ(At(alternate, 25, 25), kEmpty);
  EXPECT_EQ(At(winding, 15, 15), kRedPixel);
  EXPECT_EQ(At(winding, 25, 25), kRedPixel);
}

TEST(MetafileDraw, SaveAndRestoreBringBackTheBrushAndTheClip) {
  const auto image = Draw(RedFills()
                              .Record(EMR_SAVEDC, {})
                              .Record(EMR_CREATEBRUSHINDIRECT, {2, 0, kBlue, 0})
                              .Record(EMR_SELECTOBJECT, {2})
                              .Record(EMR_INTERSECTCLIPRECT, {0, 0, 1, 1})
                              .Record(EMR_RESTOREDC, {-1})
                              .Record(EMR_RECTANGLE, {10, 10, 30, 30})
                              .Build());
  ExpectFilled(image, 10, 10, 30, 30, kRedPixel);
}

TEST(MetafileDraw, AOnePixelLineLightsTheRowOfItsCoordinates) {
  const auto image = Draw(EmfBuilder()
                              .Record(EMR_SELECTOBJECT, {kBlackPen})
                              .Record(EMR_MOVETOEX, {10, 50})
                              .Record(EMR_LINETO, {40, 50})
                              .Build());
  for (int x = 10; x < 40; ++x) EXPECT_EQ(At(image, x, 50), 0xFF000000u) << x;
  EXPECT_EQ(At(image, 25, 49), kEmpty);
  EXPECT_EQ(At(image, 25, 51), kEmpty);
  EXPECT_EQ(At(image, 40, 50), kEmpty);  // the last point is not drawn
}

TEST(MetafileDraw, APenThinnerThanAPixelIsDrawnAPixelWide) {
  // A width of 1 in a window of 1000 units on 100 pixels is a tenth of a pixel.
  const auto image = Draw(EmfBuilder()
                              .Record(EMR_SETMAPMODE, {8})
                              .Record(EMR_SETWINDOWEXTEX, {1000, 1000})
                              .Record(EMR_SETVIEWPORTEXTEX, {100, 100})
                              .Record(EMR_CREATEPEN, {1, 0, 1, 0, 0})
                              .Record(EMR_SELECTOBJECT, {1})
                              .Record(EMR_MOVETOEX, {100, 500})
                              .Record(EMR_LINETO, {400, 500})
                              .Build());
  // Its round caps shade the end pixels only in part.
  for (int x = 11; x < 39; ++x) EXPECT_EQ(At(image, x, 50), 0xFF000000u) << x;
  EXPECT_EQ(At(image, 25, 49), kEmpty);
  EXPECT_EQ(At(image, 25, 51), kEmpty);
}

TEST(MetafileDraw, BinaryRasterOperationsCombineWithWhatIsBeneath) {
  // A red square, then R2_NOT over a wider one: red turns cyan, empty paper black.
  const auto image = Draw(RedFills()
                              .Record(EMR_RECTANGLE, {10, 10, 20, 20})
                              .Record(EMR_SETROP2, {6})
                              .Record(EMR_RECTANGLE, {10, 10, 30, 20})
                              .Build());
  ExpectFilled(image, 10, 10, 20, 20, 0xFF00FFFF);
  ExpectFilled(image, 20, 10, 30, 20, 0xFF000000);
  // R2_MASKPEN with white leaves empty paper empty.
  const auto masked = Draw(EmfBuilder()
                               .Record(EMR_SELECTOBJECT, {kNullPen})
                               .Record(EMR_SETROP2, {9})
                               .Record(EMR_RECTANGLE, {10, 10, 30, 20})
                               .Build());
  EXPECT_EQ(InkOf(masked).right, -1);
}

TEST(MetafileDraw, BitmapsStretchWithTheirBottomRowFirst) {
  // Two by two, stored bottom-up: blue, red on the bottom row; red, blue on the top.
  const std::vector<std::uint8_t> bits = {0xFF, 0, 0,    0,    0, 0xFF, 0, 0,
                                          0,    0, 0xFF, 0xFF, 0, 0,    0, 0};
  const auto image =
      Draw(EmfBuilder().StretchDib(10, 10, 20, 20, 2, 2, DibInfoHeader(2, 2, 24), bits).Build());
  ExpectFilled(image, 10, 10, 20, 20, kRedPixel);
  ExpectFilled(image, 20, 20, 30, 30, kRedPixel);
  ExpectFilled(image, 20, 10, 30, 20, kBluePixel);
  ExpectFilled(image, 10, 20, 20, 30, kBluePixel);
}

TEST(MetafileDraw, ABandOfScanLinesGoesToItsPlaceInTheBitmap) {
  // A bitmap of 1 by 4 pixels, stored bottom-up, of which the record holds scans 2 and 3:
  // red, then blue above it. Drawn at (10, 10), scan 3 is the top row.
  const auto header = DibInfoHeader(1, 4, 24);
  const std::vector<std::uint8_t> bits = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
  std::vector<std::uint8_t> record;
  for (std::int32_t v : {0, 0, 0, 0, 10, 10, 0, 0, 1, 4}) PutU32(record, std::uint32_t(v));
  PutU32(record, 76);  // the header right after the fixed part
  PutU32(record, std::uint32_t(header.size()));
  PutU32(record, 76 + std::uint32_t(header.size()));
  PutU32(record, std::uint32_t(bits.size()));
  for (std::uint32_t v : {0u, 2u, 2u}) PutU32(record, v);  // colours, first scan, scans
  record.insert(record.end(), header.begin(), header.end());
  record.insert(record.end(), bits.begin(), bits.end());
  const auto drawn = Draw(EmfBuilder().Raw(EMR_SETDIBITSTODEVICE, record).Build());
  EXPECT_EQ(At(drawn, 10, 10), kBluePixel);
  EXPECT_EQ(At(drawn, 10, 11), kRedPixel);
  EXPECT_EQ(At(drawn, 10, 12), kEmpty);
  EXPECT_EQ(At(drawn, 10, 9), kEmpty);
}

TEST(MetafileDraw, ATransparentColourIsLeftOutOfABitmap) {
  // Two pixels, red and white, stretched to 20 by 10 with white as the transparent colour.
  const auto header = DibInfoHeader(2, 1, 24);
  const std::vector<std::uint8_t> bits = {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
  std::vector<std::uint8_t> record;
  for (std::int32_t v : {0, 0, 0, 0, 10, 10, 20, 10, 0xFFFFFF, 0, 0})
    PutU32(record, std::uint32_t(v));
  for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
    std::uint32_t bitsOfFloat;
    std::memcpy(&bitsOfFloat, &f, 4);
    PutU32(record, bitsOfFloat);
  }
  PutU32(record, 0);  // background
  PutU32(record, 0);  // DIB_RGB_COLORS
  PutU32(record, 108);
  PutU32(record, std::uint32_t(header.size()));
  PutU32(record, 108 + std::uint32_t(header.size()));
  PutU32(record, std::uint32_t(bits.size()));
  PutU32(record, 2);
  PutU32(record, 1);
  record.insert(record.end(), header.begin(), header.end());
  record.insert(record.end(), bits.begin(), bits.end());
  const auto drawn = Draw(EmfBuilder().Raw(EMR_TRANSPARENTBLT, record).Build());
  ExpectFilled(drawn, 10, 10, 20, 20, kRedPixel);
  EXPECT_EQ(At(drawn, 25, 15), kEmpty);
}

TEST(MetafileDraw, AMaskedSpriteLeavesThePaperEmptyAroundIt) {
  // The old way to draw a sprite: the image inverted onto the paper, the mask's black anded
  // in, the image inverted again. Where the mask is white the paper comes back.
  const std::vector<std::uint8_t> image = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0,  // red, red
                                           0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
  const std::vector<std::uint8_t> mask = {0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // black, white
                                          0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
  const auto header = DibInfoHeader(2, 2, 24);
  const auto drawn = Draw(EmfBuilder()
                              .StretchDib(10, 10, 20, 20, 2, 2, header, image, 0x00660046)
                              .StretchDib(10, 10, 20, 20, 2, 2, header, mask, 0x008800C6)
                              .StretchDib(10, 10, 20, 20, 2, 2, header, image, 0x00660046)
                              .Build());
  ExpectFilled(drawn, 10, 10, 20, 30, kRedPixel);
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 30; ++x) ASSERT_EQ(At(drawn, x, y), kEmpty) << x << "," << y;
}

// The ink of "HX" (no descenders) at (50, 50) under an alignment.
Ink TextInk(std::uint32_t align) {
  return InkOf(Draw(EmfBuilder()
                        .Font(1, -20, u"Arial")
                        .Record(EMR_SELECTOBJECT, {1})
                        .Record(EMR_SETBKMODE, {1})
                        .Record(EMR_SETTEXTALIGN, {std::int32_t(align)})
                        .Text(50, 50, u"HX")
                        .Build()));
}

TEST(MetafileDraw, TextAlignmentPlacesTheReferencePoint) {
  const Ink topLeft = TextInk(0);
  EXPECT_GE(topLeft.left, 50);
  EXPECT_GT(topLeft.top, 50);  // the cell's top is above the capitals
  EXPECT_LE(topLeft.left, 53);
  const Ink baseline = TextInk(24);
  EXPECT_GE(baseline.bottom, 48);
  EXPECT_LE(baseline.bottom, 50);  // capitals stand on the baseline
  const Ink bottomRight = TextInk(8 | 2);
  EXPECT_LT(bottomRight.right, 50);
  EXPECT_GE(bottomRight.right, 46);
  EXPECT_LT(bottomRight.bottom, 50 - 2);  // the descent lies below the capitals
  const Ink centred = TextInk(6);
  EXPECT_LT(centred.left, 50);
  EXPECT_GT(centred.right, 50);
  EXPECT_LE(std::abs((centred.left + centred.right) / 2 - 50), 2);
}

TEST(MetafileDraw, TextFromTheCurrentPositionMovesItAlong) {
  const auto hh = [](bool again) {
    EmfBuilder emf;
    emf.Font(1, -20, u"Arial")
        .Record(EMR_SELECTOBJECT, {1})
        .Record(EMR_SETBKMODE, {1})
        .Record(EMR_SETTEXTALIGN, {1})  // TA_UPDATECP
        .Record(EMR_MOVETOEX, {10, 30})
        .Text(0, 0, u"H");
    if (again) emf.Text(0, 0, u"H");
    return InkOf(Draw(emf.Build()));
  };
  const Ink one = hh(false), two = hh(true);
  EXPECT_GE(one.left, 10);
  EXPECT_LE(one.left, 13);
  EXPECT_EQ(two.left, one.left);
  EXPECT_GT(two.right, one.right + 8);  // the second H stands after the first
}

TEST(MetafileDraw, TextColourAndBackgroundFollowTheModes) {
  const auto transparent = Draw(EmfBuilder()
                                    .Font(1, -20, u"Arial")
                                    .Record(EMR_SELECTOBJECT, {1})
                                    .Record(EMR_SETTEXTCOLOR, {kBlue})
                                    .Record(EMR_SETBKMODE, {1})
                                    .Text(10, 10, u"H")
                                    .Build());
  const Ink ink = InkOf(transparent);
  ASSERT_GT(ink.right, ink.left);
  bool blue = false;
  for (int x = ink.left; x <= ink.right; ++x)
    blue |= At(transparent, x, (ink.top + ink.bottom) / 2) == kBluePixel;
  EXPECT_TRUE(blue);
  EXPECT_EQ(At(transparent, (ink.left + ink.right) / 2, ink.top), kEmpty);  // between the legs
  // In opaque mode the whole cell takes the background colour, white by default.
  const auto opaque = Draw(
      EmfBuilder().Font(1, -20, u"Arial").Record(EMR_SELECTOBJECT, {1}).Text(10, 10, u"H").Build());
  EXPECT_EQ(At(opaque, 11, 11), 0xFFFFFFFF);
}

TEST(MetafileDraw, GlyphIndexesDrawOnlyInTheFaceTheyIndex) {
  // Glyph 40 of a face, drawn where that face is at hand, and not in a substitute for it.
  const auto inkIn = [](const std::u16string& face) {
    return InkOf(Draw(EmfBuilder()
                          .Font(1, -20, face)
                          .Record(EMR_SELECTOBJECT, {1})
                          .Record(EMR_SETBKMODE, {1})
                          .Text(10, 10, u"\x28\x28", 0x10)
                          .Build()));
  };
  EXPECT_GE(inkIn(u"Liberation Sans").right, 10);
  EXPECT_EQ(inkIn(u"Arial").right, -1);
}

// Text on its baseline at (20, 70), 40 pixels to the em, in a font of a face and character set.
PixelImage DrawTextIn(const std::u16string& face, std::uint8_t charSet,
                      const std::u16string& text) {
  return Draw(EmfBuilder()
                  .Font(1, -40, face, 0, charSet)
                  .Record(EMR_SELECTOBJECT, {1})
                  .Record(EMR_SETBKMODE, {1})
                  .Record(EMR_SETTEXTALIGN, {24})  // TA_BASELINE
                  .Text(20, 70, text)
                  .Build());
}

void ExpectSamePixels(const PixelImage& a, const PixelImage& b) {
  ASSERT_GT(InkOf(a).right, 0);
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(At(a, x, y), At(b, x, y)) << x << "," << y;
}

TEST(MetafileDraw, DingbatFaceCodesDrawThePicturesTheyStandFor) {
  // No such face is on the machine: each code draws as the character that shows its
  // picture, which a face of letters (here the substitute's own) finds the same way.
  constexpr std::uint8_t kDefault = 1, kSymbol = 2;
  const struct {
    const char16_t* face;
    std::uint8_t charSet;
    char16_t code;
    char32_t picture;
  } kCases[] = {
      {u"Wingdings", kSymbol, 0x22, U'\u2702'},        // scissors
      {u"WINGDINGS", kSymbol, 0xF0FC, U'\u2714'},      // check mark, by its private code
      {u"Wingdings 2", kSymbol, 0x50, U'\U0001F5F8'},  // light check mark
      {u"wingdings 3", kDefault, 0x70, U'\u25B2'},     // up-pointing triangle
      {u"Webdings", kDefault, 0x21, U'\U0001F577'},    // spider
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)));
    std::u16string picture;
    if (c.picture < 0x10000) {
      picture.push_back(char16_t(c.picture));
    } else {
      picture.push_back(char16_t(0xD800 + ((c.picture - 0x10000) >> 10)));
      picture.push_back(char16_t(0xDC00 + ((c.picture - 0x10000) & 0x3FF)));
    }
    ExpectSamePixels(DrawTextIn(c.face, c.charSet, std::u16string(1, c.code)),
                     DrawTextIn(u"DejaVu Sans", 0, picture));
  }
}

TEST(MetafileDraw, DingbatFaceTakesEightBitTextAsItsCodesAndLeavesCodesOfNoPicture) {
  // 0x81 is no character of Windows-1252, but Wingdings' circled one; 0xFF in Wingdings
  // stands for nothing Unicode has and draws as before, the substitute's own character.
  const auto small = [](const std::string& text) {
    return Draw(EmfBuilder()
                    .Font(1, -40, u"Wingdings", 0, 1)
                    .Record(EMR_SELECTOBJECT, {1})
                    .Record(EMR_SETBKMODE, {1})
                    .Record(EMR_SETTEXTALIGN, {24})
                    .SmallText(20, 70, text)
                    .Build());
  };
  ExpectSamePixels(small("\x81"), DrawTextIn(u"DejaVu Sans", 0, u"\u2460"));
  ExpectSamePixels(small("\xFF"), DrawTextIn(u"DejaVu Sans", 0, u"\u00FF"));
}

TEST(MetafileDraw, WindowsMetafileWindowFillsThePicture) {
  // The box is 100 units; the window says 1000, so every unit is a tenth of a pixel.
  const auto image =
      Draw(WmfBuilder()
               .Record(META_SETWINDOWEXT, {1000, 1000})            // SETWINDOWEXT y, x
               .Record(META_SELECTOBJECT, {0})                     // no object yet: ignored
               .Record(META_CREATEBRUSHINDIRECT, {0, kRed, 0, 0})  // CREATEBRUSHINDIRECT
               .Record(META_SELECTOBJECT, {0})                     // SELECTOBJECT
               .Record(META_CREATEPENINDIRECT, {5, 0, 0, 0, 0})    // CREATEPENINDIRECT, null
               .Record(META_SELECTOBJECT, {1})
               .Record(META_RECTANGLE, {300, 300, 100, 100})  // RECTANGLE b, r, t, l
               .Build());
  ExpectFilled(image, 10, 10, 30, 30, kRedPixel);
}

TEST(MetafileDraw, WindowsRegionFillsItsScans) {
  const auto image = Draw(
      WmfBuilder()
          .Record(META_SETWINDOWEXT, {100, 100})
          .Record(META_CREATEBRUSHINDIRECT, {0, kRed, 0, 0})
          // Its header (one scan, the bounds 10, 20, 30, 40), then the scan
          // from 20 to 40 of the x values 10 and 30.
          .Record(META_CREATEREGION, {0, 6, 0, 0, 0, 1, 2, 10, 20, 30, 40, 2, 20, 40, 10, 30, 2})
          .Record(META_FILLREGION, {1, 0})
          .Build());
  ExpectFilled(image, 10, 20, 30, 40, kRedPixel);
}

}  // namespace
