// The menu's units on the screen: edges rounded once each, and every screen pixel taken
// back to the unit it shows.
#include <gtest/gtest.h>

#include <vector>

#include "MetafileBuilder.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Scale.h"
#include "platform/graphics/metafile/RecordTypes.h"

namespace {

TEST(Scale, EdgesRoundHalfUpAndEveryPixelBelongsToTheUnitItShows) {
  for (const int per96 : {96, 106, 120, 144, 168, 192, 288, 768}) {
    const TScale scale{per96};
    // At 144 a unit is 1.5 pixels, so units take 2 and 1 pixels in turn, and per96 / 96 = 1 is the
    // least width allowed. Every pixel between a unit's two edges must map back to that unit,
    // negative units included.
    for (std::int64_t v = -40; v < 40; ++v) {
      const std::int64_t from = scale.ToScreen(v), to = scale.ToScreen(v + 1);
      EXPECT_GE(to - from, per96 / 96) << per96 << " at " << v;
      for (std::int64_t px = from; px < to; ++px) EXPECT_EQ(scale.FromScreen(px), v) << per96;
    }
  }
  // The exact edges are 0, 1.5, 3, 4.5, 6 and 7.5; each half goes up.
  const TScale half{144};
  const std::int64_t edges[] = {0, 2, 3, 5, 6, 8};
  for (int v = 0; v < 6; ++v) EXPECT_EQ(half.ToScreen(v), edges[v]);
}

// A 2 by 2 bitmap: red, green / blue, white.
TBitmap Checker() {
  PixelImage image(2, 2, PixelFormat::Rgb24);
  image.Row(0)[0] = 0xFFFF0000;
  image.Row(0)[1] = 0xFF00FF00;
  image.Row(1)[0] = 0xFF0000FF;
  image.Row(1)[1] = 0xFFFFFFFF;
  return TBitmap(std::move(image));
}

// A square of opaque black pixels for a canvas to draw on. Buffer hands out a pointer into pixels,
// with rows of side * 4 bytes, so the surface must outlive the canvas and pixels must not be
// resized meanwhile. At drops the top byte, so undrawn pixels read as 0.
struct Surface {
  explicit Surface(int size) : side(size), pixels(std::size_t(size) * size, 0xFF000000) {}
  backend::PixelBuffer Buffer() {
    return {reinterpret_cast<std::uint8_t*>(pixels.data()), side, side, side * 4};
  }
  std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * side + x] & 0xFFFFFF; }
  int side;
  std::vector<std::uint32_t> pixels;
};

TEST(Scale, AtAWholeScaleEachPixelOfABitmapIsABlock) {
  const TBitmap checker = Checker();
  Surface surface(10);
  {
    // The origin moves by one unit, which is 2 pixels at 192, and each bitmap pixel covers 2 by 2,
    // so the picture takes pixels 2 to 5 both ways.
    TCanvas canvas(surface.Buffer(), TScale{192});
    canvas.MoveOrigin(1, 1);
    canvas.Draw(0, 0, &checker);
  }
  const std::uint32_t expected[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(surface.At(x, y), inside ? expected[(y - 2) / 2][(x - 2) / 2] : 0u)
          << x << "," << y;
    }
}

TEST(Scale, AtAFractionalScaleABitmapIsBlendedSmoothlyIntoItsRoundedPlace) {
  const TBitmap checker = Checker();
  Surface surface(8);
  {
    TCanvas canvas(surface.Buffer(), TScale{144});
    canvas.Draw(1, 1, &checker);  // edges at 2 and 5 (1.5 and 4.5 rounded up)
  }
  EXPECT_EQ(surface.At(1, 1), 0u);
  EXPECT_EQ(surface.At(5, 5), 0u);
  EXPECT_EQ(surface.At(2, 2), 0xFF0000u);  // the corners keep their colours
  EXPECT_EQ(surface.At(4, 4), 0xFFFFFFu);
  // Three screen columns, 2 to 4, show two bitmap columns, so the middle one must hold some of
  // both colours.
  const std::uint32_t middle = surface.At(3, 2);  // between red and green
  EXPECT_NE(middle, 0xFF0000u);
  EXPECT_NE(middle, 0x00FF00u);
  EXPECT_GT(middle >> 16 & 0xFF, 0u);
  EXPECT_GT(middle >> 8 & 0xFF, 0u);
}

TEST(Scale, RectanglesThatTouchInTheMenusUnitsTouchOnTheScreen) {
  Surface surface(16);
  {
    TCanvas canvas(surface.Buffer(), TScale{144});
    // The unit edges round to 0, 2, 3, 5 and so on up to 15. A gap between neighbours would leave
    // the black surface showing, which is neither of the two colours.
    for (int x = 0; x < 10; ++x)
      canvas.FillRect({x, 0, x + 1, 1}, x % 2 ? clWhite : TColor{0x0000FF});
    canvas.IntersectClip({3, 0, 10, 10});
    canvas.FillRect({0, 2, 10, 3}, clWhite);
  }
  for (int px = 0; px < 15; ++px)
    EXPECT_EQ(surface.At(px, 0), TScale{144}.FromScreen(px) % 2 ? 0xFFFFFFu : 0xFF0000u) << px;
  EXPECT_EQ(surface.At(4, 3), 0u);  // left of the clip, which starts at 4.5 rounded: 5
  EXPECT_EQ(surface.At(5, 3), 0xFFFFFFu);
}

// A red ellipse over a picture of width by height tenths of a millimetre, bounded by the
// rectangle given in the picture's pixels.
TMetafile Ellipse(std::int32_t width, std::int32_t height, std::int32_t right,
                  std::int32_t bottom) {
  using namespace emr;
  TMetafile metafile;
  metafile.LoadFromBytes(EmfBuilder(width, height)
                             .Record(EMR_SELECTOBJECT, {std::int32_t(0x80000008)})
                             .Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0})
                             .Record(EMR_SELECTOBJECT, {1})
                             .Record(EMR_ELLIPSE, {0, 0, right, bottom})
                             .Build());
  return metafile;
}

TEST(Scale, AMetafileIsDrawnAgainAtTwiceItsSizeNotEnlarged) {
  const TMetafile small = Ellipse(400, 300, 40, 30), large = Ellipse(800, 600, 80, 60);
  Surface scaled(100), twice(100);
  {
    TCanvas canvas(scaled.Buffer(), TScale{192});
    canvas.Draw(5, 5, &small);
  }
  {
    TCanvas canvas(twice.Buffer());
    canvas.Draw(10, 10, &large);
  }
  // Unit 5 at 192 is pixel 10, so both ellipses fill the same 80 by 60 box, centred on (50, 40).
  // Enlarging the small one's 40 by 30 pixels would leave coarser edges, so equal surfaces show
  // that its records were played at the larger size.
  EXPECT_EQ(scaled.At(50, 40), 0xFF0000u);
  EXPECT_EQ(scaled.pixels, twice.pixels);
}

}  // namespace
