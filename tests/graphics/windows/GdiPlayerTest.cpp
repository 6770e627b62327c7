// GDI plays a metafile's records except those that claim more than they hold or name an
// object the table has no slot for: the records around them still draw.
#include <gtest/gtest.h>

#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/windows/RecordCheck.h"
#include "tests/graphics/MetafileBuilder.h"

namespace {

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;

std::uint32_t PixelAt(const std::vector<std::uint8_t>& file, int x, int y) {
  const MetafileHeader header = ReadMetafileHeader(file);
  const PixelImage image = RasterizeMetafile(header, 100, 100, 100, 100);
  if (image.PixelCount() == 0) return 0x12345678;  // nothing at all was drawn
  return image.Row(y)[x];
}

TEST(GdiPlayer, EnhancedRecordsThatClaimTooMuchAreLeftOut) {
  using namespace emr;
  const auto file = EmfBuilder(1000, 1000)
                        .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0})
                        .Record(EMR_SELECTOBJECT, {1})
                        .Record(EMR_POLYGON, {0, 0, 0, 0, 0x7FFFFFFF, 5, 5})
                        .Record(EMR_DELETEOBJECT, {std::int32_t(0x80000005)})
                        .Record(EMR_FILLRGN, {0, 0, 0, 0, 32, 999})
                        .Record(EMR_RECTANGLE, {20, 20, 80, 80})
                        .Build();
  EXPECT_EQ(PixelAt(file, 50, 50), kOpaqueRed);
  EXPECT_EQ(PixelAt(file, 5, 5), 0u);  // untouched: transparent
}

TEST(GdiPlayer, WindowsRecordsThatClaimTooMuchAreLeftOut) {
  using namespace meta;
  const auto file = WmfBuilder(100, 100, 96)
                        .Record(META_SETWINDOWORG, {0, 0})
                        .Record(META_SETWINDOWEXT, {100, 100})
                        .Record(META_CREATEBRUSHINDIRECT, {0, 0x00FF, 0, 0})
                        .Record(META_SELECTOBJECT, {0})
                        .Record(META_POLYGON, {0x7FFF, 5, 5})
                        .Record(META_EXTTEXTOUT, {5, 5, 0x7FFF, 0})
                        .Record(META_SELECTOBJECT, {99})
                        .Record(META_RECTANGLE, {80, 80, 20, 20})
                        .Build();
  EXPECT_EQ(PixelAt(file, 50, 50), kOpaqueRed);
  EXPECT_EQ(PixelAt(file, 5, 5), 0u);
}

// GDI would enumerate a record of no size for ever, and read past the file for one too long.
TEST(GdiPlayer, ARecordThatLeadsNowhereEndsThePlay) {
  using namespace emr;
  const auto file = EmfBuilder(1000, 1000)
                        .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0})
                        .Record(EMR_SELECTOBJECT, {1})
                        .Record(EMR_RECTANGLE, {0, 0, 10, 10})
                        .Record(EMR_SAVEDC, {})
                        .Record(EMR_RECTANGLE, {20, 20, 80, 80})
                        .Build();
  const std::size_t saveAt = 88 + 24 + 12 + 24;
  for (const std::uint32_t size : {0u, 6u, 1u << 20, 0xFFFFFFFCu}) {
    std::vector<std::uint8_t> cut = file;
    for (int i = 0; i < 4; ++i) cut[saveAt + 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    EXPECT_EQ(PixelAt(cut, 5, 5), kOpaqueRed) << size;
    EXPECT_EQ(PixelAt(cut, 50, 50), 0u) << size;
  }
}

// Both playings (over black and over white) end at the same record, or the picture would
// come out in colours neither drew.
TEST(GdiPlayer, APictureThatTakesTooLongEndsWhereItsTimeRanOut) {
  using namespace emr;
  EmfBuilder emf(40000, 40000);
  emf.Record(EMR_SELECTOBJECT, {std::int32_t(0x80000008)}).Record(EMR_SETROP2, {6});  // R2_NOT
  for (int i = 0; i < 2000; ++i) emf.Record(EMR_RECTANGLE, {0, 0, 4000, 4000});
  emf.Record(EMR_SETROP2, {13})
      .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0})
      .Record(EMR_SELECTOBJECT, {1})
      .Record(EMR_RECTANGLE, {0, 0, 10, 10});
  const auto file = emf.Build();
  const PixelImage image = RasterizeMetafile(ReadMetafileHeader(file), 4000, 4000, 4000, 4000);
  ASSERT_EQ(image.PixelCount(), 4000u * 4000u);
  const std::uint32_t p = image.Row(5)[5];
  EXPECT_NE(p, kOpaqueRed);
  // Inverted an even or an odd number of times, by both playings alike: nothing, or white.
  EXPECT_TRUE(p == 0u || p == 0xFFFFFFFFu) << std::hex << p;
}

// Converting a Windows metafile takes GDI time in step with its records, so the conversion
// is given a part of them at a time: the first records, whole, and a proper end.
TEST(GdiPlayer, AWindowsMetafileIsConvertedFromItsFirstRecords) {
  using namespace meta;
  WmfBuilder wmf;
  for (std::int16_t i = 0; i < 10; ++i) wmf.Record(META_SETPIXEL, {0x00FF, 0, i, i});
  const MetafileHeader header = ReadMetafileHeader(wmf.Build());
  bool whole = true;
  const auto part = PlayableWindowsRecords(header.records, 4, whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(part.size(), kWindowsHeaderSize + 4 * 14 + 6);  // and META_EOF
  EXPECT_EQ(part.size(), 2 * (part[6] | part[7] << 8 | part[8] << 16 | part[9] << 24));
  PlayableWindowsRecords(header.records, 10, whole);
  EXPECT_FALSE(whole);  // not seen to end
  EXPECT_EQ(PlayableWindowsRecords(header.records, 11, whole),
            PlayableWindowsRecords(header.records, SIZE_MAX, whole));
  EXPECT_TRUE(whole);
}

// Two million records: as many are converted as there is time for, more than the first try's.
TEST(GdiPlayer, AHeavyWindowsMetafileShowsTheRecordsConvertedInTime) {
  using namespace meta;
  WmfBuilder wmf(99, 99);  // a unit a pixel
  for (int i = 0; i < 2000000; ++i)
    wmf.Record(META_SETPIXEL, {0x00FF, 0, std::int16_t(i / 100 % 100), std::int16_t(i % 100)});
  const auto file = wmf.Build();
  EXPECT_EQ(PixelAt(file, 0, 0), kOpaqueRed);
  EXPECT_EQ(PixelAt(file, 0, 60), kOpaqueRed);  // the 6,001st record
}

}  // namespace
