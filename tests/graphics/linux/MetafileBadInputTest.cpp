// Records that lie about their sizes, counts, indexes and coordinates: each is refused or
// clamped, and what the picture holds around it still draws. Run under the sanitizers too.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "tests/graphics/MetafileBuilder.h"

namespace {

using namespace emr;
using namespace meta;
constexpr std::int32_t kNullPen = std::int32_t(0x80000008);
// Records hold colours as 0x00BBGGRR, while drawn pixels are 0xAARRGGBB, so the same red is
// 0x0000FF in one and 0xFFFF0000 in the other.
constexpr std::int32_t kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF;

using Records = std::function<void(EmfBuilder&)>;

// A red square at the top left, the records under test, then a blue square at the bottom
// right; both squares drawn with the brushes in slots 1 and 2.
std::vector<std::uint8_t> Around(const Records& middle) {
  // Red is drawn before the middle and blue after it. Red at (5, 5) thus shows that the middle
  // painted nothing else over it, and blue at (95, 95) that playing went on with a usable clip,
  // mapping and object table.
  EmfBuilder emf;
  emf.Record(EMR_SELECTOBJECT, {kNullPen})
      .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, kRed, 0})
      .Record(EMR_CREATEBRUSHINDIRECT, {2, 0, kBlue, 0})
      .Record(EMR_SELECTOBJECT, {1})
      .Record(EMR_RECTANGLE, {0, 0, 10, 10});
  middle(emf);
  emf.Record(EMR_SELECTOBJECT, {2}).Record(EMR_RECTANGLE, {90, 90, 100, 100});
  return emf.Build();
}

// With a playing time no run reaches: what these pictures draw must not hang on the clock (the
// twenty thousand saves below take a few milliseconds, but far longer on a busy machine).
PixelImage Draw(const std::vector<std::uint8_t>& file) {
  return RasterizeMetafile(ReadMetafileHeader(file), 101, 101, 101, 101, std::chrono::hours(1));
}

// Sets the size field of the record that starts at offset.
void SetRecordSize(std::vector<std::uint8_t>& file, std::size_t offset, std::uint32_t size) {
  for (int i = 0; i < 4; ++i) file[offset + 4 + i] = std::uint8_t(size >> (8 * i));
}

std::vector<std::uint8_t> FloatFields(std::initializer_list<float> values) {
  std::vector<std::uint8_t> out;
  for (float v : values) {
    std::uint32_t bits;
    // Copies the bits as they are, so that NaN and infinity reach the record unchanged.
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
  }
  return out;
}

TEST(MetafileBadInput, RecordsThatCannotBeReadAreSkippedAndTheRestDraws) {
  constexpr std::int32_t kHuge = 0x7FFFFFFF;
  struct Case {
    const char* what;
    Records records;
  } cases[] = {
      {"a polygon of more points than its record",
       [](EmfBuilder& e) {
         e.Record(EMR_POLYGON, {0, 0, 0, 0, kHuge, 1, 1});
       }},
      {"a polyline of a count that overflows a size",
       [](EmfBuilder& e) {
         // Read as unsigned, -1 is 4294967295 points of 8 bytes. With the 28 bytes ahead of them
         // that wraps to 20 in 32 bits, which would seem to fit the record's 36.
         e.Record(EMR_POLYLINE, {0, 0, 0, 0, -1, 1, 1});
       }},
      {"polygons whose counts exceed the points",
       [](EmfBuilder& e) {
         e.Record(EMR_POLYPOLYGON, {0, 0, 0, 0, 2, 3, kHuge, 3, 0, 0});
       }},
      {"object indexes out of the table",
       [](EmfBuilder& e) {
         e.Record(EMR_SELECTOBJECT, {70000})
             .Record(EMR_DELETEOBJECT, {-5})
             .Record(EMR_CREATEBRUSHINDIRECT, {1000, 0, 0, 0})
             .Record(EMR_SELECTOBJECT, {std::int32_t(0x8000FFFF)});
       }},
      {"saves without end and a restore too deep",
       [](EmfBuilder& e) {
         for (int i = 0; i < 20000; ++i) e.Record(EMR_SAVEDC, {});
         e.Record(EMR_RESTOREDC, {-kHuge})
             .Record(EMR_RESTOREDC, {kHuge})
             .Record(EMR_RESTOREDC, {0});
       }},
      {"zero extents",
       [](EmfBuilder& e) {
         // Mapping divides by the window's extent. The blue square lands in its place only if the
         // zeros are not used and one unit stays one pixel.
         e.Record(EMR_SETMAPMODE, {8})
             .Record(EMR_SETWINDOWEXTEX, {0, 0})
             .Record(EMR_SETVIEWPORTEXTEX, {0, 5});
       }},
      {"world transforms that are singular or not numbers",
       [](EmfBuilder& e) {
         // Taken over, any of these would lose the blue square: the first collapses every point
         // into one, and the others give it no finite position.
         e.Raw(EMR_SETWORLDTRANSFORM, FloatFields({0, 0, 0, 0, 0, 0}));
         e.Raw(EMR_SETWORLDTRANSFORM, FloatFields({NAN, 0, 0, 1, 0, 0}));
         e.Raw(EMR_SETWORLDTRANSFORM, FloatFields({INFINITY, 0, 0, 1, 0, 0}));
       }},
      {"a wide dashed line to the ends of the coordinates",
       [](EmfBuilder& e) {
         // The first stretch is 4294967294 units long, more than a signed 32-bit number holds and
         // far too long to lay out dash by dash. It runs along row 50, clear of both checked
         // pixels.
         e.Record(EMR_CREATEPEN, {3, 1, 0, 0, 0})
             .Record(EMR_SELECTOBJECT, {3})
             .Record(EMR_POLYLINE, {0, 0, 0, 0, 3, -kHuge, 50, kHuge, 50, 50, kHuge})
             .Record(EMR_SELECTOBJECT, {kNullPen});
       }},
      {"fonts of absurd heights",
       [](EmfBuilder& e) {
         // Text is opaque by default and its cell would cover (5, 5), so red there shows that not
         // even the background was painted.
         e.Font(3, -kHuge, u"Arial").Record(EMR_SELECTOBJECT, {3}).Text(5, 5, u"Ab");
         e.Font(4, kHuge, u"Arial").Record(EMR_SELECTOBJECT, {4}).Text(5, 5, u"Ab");
         e.Font(5, -400000, u"Arial").Record(EMR_SELECTOBJECT, {5}).Text(-100000, 5, u"Ab");
       }},
      {"a font of a height that can be drawn but twenty times as wide",
       [](EmfBuilder& e) {
         e.Font(3, -6000, u"Arial", 200000).Record(EMR_SELECTOBJECT, {3}).Text(5, 5, u"Ab");
       }},
      {"a bitmap far larger than its bits",
       [](EmfBuilder& e) {
         // At one bit a pixel this needs 7500 bytes a row and 450 million in all, and gets 4. The
         // target is the red square, so anything drawn would show.
         e.StretchDib(0, 0, 10, 10, 60000, 60000, DibInfoHeader(60000, 60000, 1), {0, 0, 0, 0});
         e.StretchDib(0, 0, 10, 10, 4, 4, DibInfoHeader(-4, 4, 1), {});
       }},
      {"bitmaps wider than any image cairo makes, drawn and as a brush",
       [](EmfBuilder& e) {
         // The 5000 bytes are just what 40000 one-bit pixels take, so only the width stands in the
         // way: cairo's images end at 32767 pixels.
         const auto header = DibInfoHeader(40000, 1, 1);
         const std::vector<std::uint8_t> bits(5000, 0x55);
         e.StretchDib(20, 20, 10, 10, 40000, 1, header, bits);
         std::vector<std::uint8_t> brush;
         // Slot, colour use, then offset and size of the header and of the bits. Offsets count
         // from the start of the record: 8 bytes of type and size and these six fields make 32.
         for (std::uint32_t v : {3u, 0u, 32u, std::uint32_t(header.size()),
                                 32u + std::uint32_t(header.size()), 5000u})
           PutU32(brush, v);
         brush.insert(brush.end(), header.begin(), header.end());
         brush.insert(brush.end(), bits.begin(), bits.end());
         e.Raw(EMR_CREATEDIBPATTERNBRUSHPT, brush)
             .Record(EMR_SELECTOBJECT, {3})
             .Record(EMR_RECTANGLE, {20, 20, 40, 40});
       }},
      {"comments holding EMF+ records and a whole metafile",
       [](EmfBuilder& e) {
         std::vector<std::uint8_t> comment;
         PutU32(comment, 0);
         comment.insert(comment.end(), {'E', 'M', 'F', '+'});
         PutU16(comment, 0x4001);
         const auto inner = EmfBuilder().Record(EMR_RECTANGLE, {0, 0, 100, 100}).Build();
         comment.insert(comment.end(), inner.begin(), inner.end());
         PutU32(comment, 0);
         // The size counts what follows its own four bytes. Only its lowest byte is written here,
         // so the comment must stay below 260 bytes.
         comment[0] = std::uint8_t(comment.size() - 4);
         e.Raw(EMR_GDICOMMENT, comment);
       }},
      {"clip regions of more rectangles than they hold, and empty paths",
       [](EmfBuilder& e) {
         // The region data is said to be 48 bytes, but the 32 given are only its header, with no
         // rectangle behind the count.
         e.Record(EMR_EXTSELECTCLIPRGN, {48, 5, 32, 1, kHuge, 0, 0, 0, 1, 1});
         e.Record(EMR_BEGINPATH, {}).Record(EMR_ENDPATH, {}).Record(EMR_SELECTCLIPPATH, {3});
         e.Record(EMR_EXTSELECTCLIPRGN, {0, 5});  // back to no clip
       }},
  };
  for (const Case& c : cases) {
    const PixelImage image = Draw(Around(c.records));
    EXPECT_EQ(image.Row(5)[5], kRedPixel) << c.what;
    EXPECT_EQ(image.Row(95)[95], kBluePixel) << c.what;
  }
}

TEST(MetafileBadInput, GiganticCoordinatesAreCutAtThePicture) {
  const PixelImage image = Draw(Around([](EmfBuilder& e) {
    // The width does not fit a signed 32-bit number. The red brush is still selected here.
    e.Record(EMR_RECTANGLE, {-0x7FFFFFFF, 50, 0x7FFFFFFF, 60});
  }));
  for (int x : {0, 50, 100}) EXPECT_EQ(image.Row(55)[x], kRedPixel) << x;
  EXPECT_EQ(image.Row(49)[50], 0u);
}

TEST(MetafileBadInput, ARecordThatRunsPastTheFileEndsThePlay) {
  std::vector<std::uint8_t> file = Around([](EmfBuilder& e) { e.Record(EMR_SAVEDC, {}); });
  // The records: three objects, the red square (offset 88 + 12 + 24 + 24 + 12), then SAVEDC.
  const std::size_t saveAt = 88 + 12 + 24 + 24 + 12 + 24;
  // A size of 0 would never move on, 6 is less than the 8 bytes of type and size, 1 << 20 passes
  // the end of the file, and 0xFFFFFFFC added to the offset 184 wraps to 180 in 32 bits.
  for (std::uint32_t size : {0u, 6u, 1u << 20, 0xFFFFFFFCu}) {
    SetRecordSize(file, saveAt, size);
    const PixelImage image = Draw(file);
    EXPECT_EQ(image.Row(5)[5], kRedPixel) << size;
    EXPECT_EQ(image.Row(95)[95], 0u) << size;
  }
}

TEST(MetafileBadInput, WindowsRecordsThatLieAreSkipped) {
  // Parameters stand in reverse order, so the last rectangle spans 40 to 60 both ways. It is red
  // only if the reader gets past every bad record and selecting slot 1000 leaves the brush in
  // place.
  const auto file =
      WmfBuilder()
          .Record(META_CREATEBRUSHINDIRECT, {0, kRed, 0, 0})  // brush in slot 0
          .Record(META_SELECTOBJECT, {0})
          .Record(META_SELECTOBJECT, {1000})          // nothing there
          .Record(META_POLYGON, {32767, 0, 0})        // a polygon far larger than its record
          .Record(META_POLYPOLYGON, {-1, 5})          // polygons without points
          .Record(META_ESCAPE, {15, -1})              // an escape longer than its record
          .Record(META_EXTTEXTOUT, {5, 5, 32767, 0})  // text longer than its record
          .Record(META_RECTANGLE, {60, 60, 40, 40})
          .Build();
  const PixelImage image = Draw(file);
  EXPECT_EQ(image.Row(50)[50], kRedPixel);
}

TEST(MetafileBadInput, MoreObjectsThanTheTableHoldsAreDropped) {
  WmfBuilder wmf;
  // Sixteen slots: the seventeenth brush has nowhere to go, and selecting slot 0 keeps red.
  wmf.Record(META_CREATEBRUSHINDIRECT, {0, kRed, 0, 0});
  // The low word 0x00FF and the high word 0xFF make magenta, so any of these taking the place of
  // the first brush would show.
  for (int i = 0; i < 16; ++i)
    wmf.Record(META_CREATEBRUSHINDIRECT, {0, std::int16_t(kBlue >> 16), 0xFF, 0});
  wmf.Record(META_SELECTOBJECT, {0}).Record(META_CREATEPENINDIRECT, {5, 0, 0, 0, 0});
  const PixelImage image = Draw(wmf.Record(META_RECTANGLE, {60, 60, 40, 40}).Build());
  EXPECT_EQ(image.Row(50)[50], kRedPixel);
}

TEST(MetafileBadInput, APictureStopsDrawingWhenItsWorkIsSpent) {
  // A picture of 4000 pixels square that inverts itself over and over: a few hundred
  // inversions use up what any picture may take, and the last square is never drawn.
  EmfBuilder emf(40000, 40000);
  emf.Record(EMR_SELECTOBJECT, {kNullPen}).Record(EMR_SETROP2, {6});  // R2_NOT
  for (int i = 0; i < 2000; ++i) emf.Record(EMR_RECTANGLE, {0, 0, 4000, 4000});
  // Back to copying the brush: if played, this square would turn (5, 5) red, which no number of
  // inversions can do. All 2000 of them would touch 32 billion pixels.
  emf.Record(EMR_SETROP2, {13})
      .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, kRed, 0})
      .Record(EMR_SELECTOBJECT, {1})
      .Record(EMR_RECTANGLE, {0, 0, 10, 10});
  const auto file = emf.Build();
  const PixelImage image = RasterizeMetafile(ReadMetafileHeader(file), 4000, 4000, 4000, 4000);
  EXPECT_NE(image.Row(5)[5], kRedPixel);
}

}  // namespace
