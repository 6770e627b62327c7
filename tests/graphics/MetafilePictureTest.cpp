// Metafiles as pictures: chosen by the extension, sized by their headers, drawn once into
// pixels at that size and blitted over what lies beneath, which shows wherever they draw
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MetafileBuilder.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/metafile/RecordTypes.h"

namespace {

namespace fs = std::filesystem;
using namespace emr;

constexpr std::uint32_t kGrey = 0x808080;
// The pen is a stock object, marked by the high bit, and needs no creation. Colours in records
// hold red in the low byte, so this red comes out as 0xFF0000 in the pixels.
constexpr std::int32_t kNullPen = std::int32_t(0x80000008), kRed = 0x0000FF;

std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const fs::path path = fs::path(testing::TempDir()) / name;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before anyone loads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path.string();
}

// A red disc filling a picture of 80 by 60 pixels.
std::vector<std::uint8_t> RedDisc() {
  // The frame of 800 by 600 hundredths gives 80 by 60 pixels. The brush must be created in slot 1
  // before that slot is selected, and the null pen keeps an outline off the disc.
  return EmfBuilder(800, 600)
      .Record(EMR_SELECTOBJECT, {kNullPen})
      .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, kRed, 0})
      .Record(EMR_SELECTOBJECT, {1})
      .Record(EMR_ELLIPSE, {0, 0, 80, 60})
      .Build();
}

TEST(MetafilePicture, TakesBothExtensionsForEitherKind) {
  // Both files hold the same enhanced metafile, so the second shows that its contents decide the
  // kind and that the extension's case does not matter.
  for (const char* name : {"disc.emf", "disc.WMF"}) {
    TPicture picture;
    picture.LoadFromFile(WriteFile(name, RedDisc()));
    EXPECT_EQ(picture.Width(), 80) << name;
    EXPECT_EQ(picture.Height(), 60) << name;
  }
}

TEST(MetafilePicture, DrawsOverTheCanvasLeavingItWhereItDrawsNothing) {
  TPicture picture;
  picture.LoadFromFile(WriteFile("disc.emf", RedDisc()));
  std::vector<std::uint32_t> pixels(100 * 100, kGrey);
  {
    // The inner block ends the canvas before the pixels are read. A row is 100 pixels of 4 bytes,
    // hence 400.
    TCanvas canvas(
        backend::PixelBuffer{reinterpret_cast<std::uint8_t*>(pixels.data()), 100, 100, 400});
    canvas.Draw(10, 20, picture.Graphic());
  }
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * 100 + x] & 0xFFFFFF; };
  // The picture starts at (10, 20) and its middle is (40, 30), which add up to (50, 50).
  EXPECT_EQ(at(50, 50), 0xFF0000u);  // the disc's centre
  EXPECT_EQ(at(11, 21), kGrey);      // outside the disc, inside the picture
  EXPECT_EQ(at(5, 5), kGrey);        // outside the picture
}

TEST(MetafilePicture, CopiesShareTheDrawnPixels) {
  TMetafile metafile;
  metafile.LoadFromBytes(RedDisc());
  // Cloned before anything is drawn, so the pixels drawn later through the original must reach the
  // copy too.
  const auto copy = metafile.Clone();
  const PixelImage* drawn = metafile.DrawnPixels();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(copy->DrawnPixels(), drawn);
  EXPECT_EQ(drawn->Width(), 80);
  EXPECT_EQ(drawn->Height(), 60);
}

TEST(MetafilePicture, APictureLargerThanAnyScreenIsDrawnAsFarAsAScreenShows) {
  TMetafile metafile;
  // 100000 hundredths are 10000 pixels. The picture reports that full width; only its raster is
  // limited, and the height of 50 is not scaled down with it.
  metafile.LoadFromBytes(EmfBuilder(100000, 500).Build());
  EXPECT_EQ(metafile.Width(), 10000);
  const PixelImage* drawn = metafile.DrawnPixels();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->Width(), kLargestMetafileRaster);
  EXPECT_EQ(drawn->Height(), 50);
}

TEST(MetafilePicture, APictureWithoutPixelsDrawsNothing) {
  TMetafile metafile;
  metafile.LoadFromBytes(EmfBuilder(0, 500).Build());
  EXPECT_EQ(metafile.DrawnPixels(), nullptr);
  TMetafile turnedOver;
  turnedOver.LoadFromBytes(WmfBuilder(-50, 50).Build());
  EXPECT_EQ(turnedOver.Width(), -50);
  EXPECT_EQ(turnedOver.DrawnPixels(), nullptr);
}

}  // namespace
