// GDI plays a metafile's records except those that claim more than they hold or name an
// object the table has no slot for: the records around them still draw.
#include <gtest/gtest.h>

#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "tests/graphics/MetafileBuilder.h"

namespace {

// Pixels read as 0xAARRGGBB, while the records below hold colours with red in the lowest byte:
// their 0x0000FF comes out as this value.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;

// Plays the whole file onto a 100 by 100 raster, so x and y are raster pixels from 0 to 99, not
// the file's own units.
std::uint32_t PixelAt(const std::vector<std::uint8_t>& file, int x, int y) {
  const MetafileHeader header = ReadMetafileHeader(file);
  const PixelImage image = RasterizeMetafile(header, 100, 100, 100, 100);
  // Differs from both red and 0, so an empty image fails even the check for an untouched pixel.
  if (image.PixelCount() == 0) return 0x12345678;  // nothing at all was drawn
  return image.Row(y)[x];
}

TEST(GdiPlayer, EnhancedRecordsThatClaimTooMuchAreLeftOut) {
  using namespace emr;
  // The polygon claims 0x7FFFFFFF points but carries one, and the region fill claims 32 bytes of
  // region it lacks, with a brush 999 never created.
  const auto file = EmfBuilder(1000, 1000)
                        .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0})
                        .Record(EMR_SELECTOBJECT, {1})
                        .Record(EMR_POLYGON, {0, 0, 0, 0, 0x7FFFFFFF, 5, 5})
                        .Record(EMR_DELETEOBJECT, {std::int32_t(0x80000005)})
                        .Record(EMR_FILLRGN, {0, 0, 0, 0, 32, 999})
                        .Record(EMR_RECTANGLE, {20, 20, 80, 80})
                        .Build();
  // The rectangle comes last, so red here needs playback to go on and brush 1 to stay selected.
  EXPECT_EQ(PixelAt(file, 50, 50), kOpaqueRed);
  EXPECT_EQ(PixelAt(file, 5, 5), 0u);  // untouched: transparent
}

TEST(GdiPlayer, WindowsRecordsThatClaimTooMuchAreLeftOut) {
  using namespace meta;
  // Creation names no slot: the brush takes the first free one, 0. Rectangle parameters run
  // bottom, right, top, left.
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

}  // namespace
