// Pictures made by a thread of their own: a drawing waits for them only its short while and
// then knows some are left, anything else waits until they are made, and a picture no one
// wants any more stops being made.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/graphics/PictureMaking.h"

namespace {

using namespace std::chrono_literals;

// A maker that goes on until it is let go or abandoned.
struct HeldMaker {
  std::atomic<bool> started{false}, letGo{false}, sawAbandoned{false};

  PictureMaker Maker() {
    return [this](const std::atomic<bool>& abandoned) -> std::optional<PixelImage> {
      started = true;
      while (!letGo && !abandoned) std::this_thread::sleep_for(1ms);
      sawAbandoned = abandoned.load();
      return PixelImage(2, 1, PixelFormat::Argb32);
    };
  }
};

TEST(PictureMaking, ADrawingShowsWhatIsMadeByItsEndAndKnowsWhatIsLeft) {
  HeldMaker held;
  PictureMaking making(held.Maker());
  const std::uint64_t madeBefore = PicturesMade();
  {
    const PaintWait wait(10ms);
    EXPECT_EQ(making.Pixels(), nullptr);
    EXPECT_TRUE(wait.PicturesLeft());
  }
  {
    // A later drawing does not wait for it again.
    const PaintWait wait(10min);
    EXPECT_EQ(making.Pixels(), nullptr);
    EXPECT_TRUE(wait.PicturesLeft());
  }
  held.letGo = true;
  // Outside a drawing, the picture is waited for.
  const PixelImage* pixels = making.Pixels();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->Width(), 2);
  EXPECT_GT(PicturesMade(), madeBefore);
  const PaintWait wait(0ms);
  EXPECT_EQ(making.Pixels(), pixels);
  EXPECT_FALSE(wait.PicturesLeft());
}

TEST(PictureMaking, ADrawingThatAllowsNoWaitOnlyAsksAndTheNextStillWaits) {
  HeldMaker held;
  PictureMaking making(held.Maker());
  {
    const PaintWait asking(0ms);
    EXPECT_EQ(making.Pixels(), nullptr);
  }
  std::thread letGo([&] {
    while (!held.started) std::this_thread::sleep_for(1ms);
    held.letGo = true;
  });
  {
    const PaintWait wait(10min);
    EXPECT_NE(making.Pixels(), nullptr);
    EXPECT_FALSE(wait.PicturesLeft());
  }
  letGo.join();
}

TEST(PictureMaking, APictureNoOneWantsStopsBeingMade) {
  HeldMaker held;
  {
    const PictureMaking making(held.Maker());
    while (!held.started) std::this_thread::sleep_for(1ms);
  }
  // The making ended with the picture: its maker saw it abandoned.
  EXPECT_TRUE(held.sawAbandoned);
}

}  // namespace
