/*
 * Checks the program's cursor and icon resources from their bytes to the shape in force. The first
 * tests decode the resources and look at sizes, colours and the hot spot, and damaged copies have
 * to be turned down. The later ones go through the handle functions: load by name, set, read back
 * and destroy. The shape in force is shared state that outlives a single call, so the order of
 * setting and destroying matters there.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/forms/Cursors.h"
#include "platform/forms/ResourceImages.h"
#include "resources/Resources.h"
#include "tests/forms/PointerTesting.h"

namespace {

// A missing resource becomes an empty vector, which the readers refuse, so a wrong name fails at
// the test's ASSERT and not in here.
std::vector<std::uint8_t> Resource(const char* name) {
  const auto bytes = FindProgramResource(name);
  if (!bytes) return {};
  return {bytes->begin(), bytes->end()};
}

// Pixels lie row by row from the top: in an image 32 wide, (12,6) is element 6 * 32 + 12 = 204.
std::uint32_t PixelOf(const IconImage& image, int x, int y) {
  return image.argb[static_cast<std::size_t>(y) * image.width + x];
}

TEST(Cursors, TheHandsAre32By32InBlackAndWhiteWithTheHotSpotAtTheFingerTip) {
  for (const char* name : {"FINGER", "FINGERDOWN"}) {
    SCOPED_TRACE(name);
    const auto image = ReadCursorFile(Resource(name));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 12);
    EXPECT_EQ(image->hotY, 6);
    // Comparing the whole set rules out stray shades and half-transparent edges: a pixel is clear,
    // opaque black or opaque white.
    std::set<std::uint32_t> colours(image->argb.begin(), image->argb.end());
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0, 0xFF000000, 0xFFFFFFFF}));
    EXPECT_EQ(PixelOf(*image, 0, 0), 0u);
  }
  const auto up = ReadCursorFile(Resource("FINGER"));
  const auto down = ReadCursorFile(Resource("FINGERDOWN"));
  EXPECT_EQ(PixelOf(*up, 12, 6), 0xFF000000u);  // the tip's outline
  EXPECT_NE(up->argb, down->argb);
}

TEST(Cursors, TheIconIs32By32In16ColoursWithATransparentOutside) {
  const auto icon = ReadIconFile(Resource("MAINICON"));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  std::set<std::uint32_t> opaque;
  // Pixels with no alpha are left out, so the clear outside does not count as one of the 16
  // colours.
  for (std::uint32_t pixel : icon->argb)
    if (pixel >> 24) opaque.insert(pixel);
  EXPECT_LE(opaque.size(), 16u);
  EXPECT_GT(opaque.size(), 2u);
  EXPECT_EQ(PixelOf(*icon, 0, 0), 0u);
  EXPECT_EQ(PixelOf(*icon, 31, 31), 0u);
  EXPECT_EQ(PixelOf(*icon, 16, 2) >> 24, 0xFFu);
}

TEST(Cursors, TheFormsWindowCarriesTheProgramsIcon) {
  TForm form(nullptr);
  form.Show();
  const auto* window = Machine().FindWindow(form.WindowId());
  ASSERT_NE(ProgramIcon(), nullptr);
  EXPECT_EQ(window->iconWidth, 32);
  EXPECT_EQ(window->iconHeight, 32);
  EXPECT_EQ(window->icon, ProgramIcon()->argb);
}

TEST(Cursors, DamagedCursorAndIconFilesGiveNothing) {
  const std::vector<std::uint8_t> good = Resource("FINGER");
  // Works on a copy, so each damaged file differs from the good one in a single byte and a refusal
  // can be put down to that byte.
  const auto changed = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {good.begin(), good.begin() + 10},
      {good.begin(), good.begin() + 60},
      changed(2, 1),      // an icon's type
      changed(4, 0),      // no images
      changed(21, 0x7F),  // the image beyond the end
      changed(14, 0xFF),  // the image's size beyond the end
  };
  for (const auto& bytes : damaged) EXPECT_FALSE(ReadCursorFile(bytes));
  const std::vector<std::uint8_t> icon = Resource("MAINICON");
  // Both files are whole here; each reader has to refuse the other's kind.
  EXPECT_FALSE(ReadCursorFile(icon));
  EXPECT_FALSE(ReadIconFile(good));
  EXPECT_FALSE(ReadIconFile({icon.begin(), icon.begin() + 100}));
}

TEST(Cursors, LoadCursorAFindsTheProgramsOwnCursorsByNameInAnyCase) {
  const HCURSOR finger = LoadCursorA(HInstance, "finger");
  EXPECT_NE(finger, nullptr);
  EXPECT_EQ(LoadCursorA(HInstance, "NOSUCHCURSOR"), nullptr);
  EXPECT_EQ(LoadCursorA(HInstance, "MAINICON"), nullptr);  // an icon is no cursor
  EXPECT_EQ(LoadCursorA(nullptr, "FINGER"), nullptr);
  EXPECT_TRUE(DestroyCursor(finger));
}

TEST(Cursors, SetCursorPutsTheShapeInForceAndTheEmptyHandleHidesThePointer) {
  const HCURSOR finger = LoadCursorA(HInstance, "FINGER");
  const HCURSOR before = GetCursor();
  // SetCursor returns the handle it replaces, whatever an earlier test left there, hence the
  // comparison with before.
  EXPECT_EQ(SetCursor(finger), before);
  EXPECT_EQ(GetCursor(), finger);
  EXPECT_EQ(CursorInForce(), "hand");
  EXPECT_EQ(SetCursor(nullptr), finger);
  EXPECT_EQ(CursorInForce(), "hidden");
  SetCursor(finger);
  // Destroying the shape in force puts the arrow back.
  EXPECT_TRUE(DestroyCursor(finger));
  EXPECT_EQ(GetCursor(), ArrowCursor());
  EXPECT_EQ(CursorInForce(), "arrow");
  EXPECT_FALSE(DestroyCursor(nullptr));
  EXPECT_FALSE(DestroyCursor(ArrowCursor()));
}

TEST(Cursors, EveryLoadGivesItsOwnHandleOfTheSameShape) {
  const HCURSOR first = LoadCursorA(HInstance, "FINGER");
  const HCURSOR second = LoadCursorA(HInstance, "Finger");
  ASSERT_NE(first, second);
  // Were the handles shared, destroying the first would spoil the second, and the next check would
  // not find the hand.
  EXPECT_TRUE(DestroyCursor(first));
  SetCursor(second);
  EXPECT_EQ(CursorInForce(), "hand");
  const HCURSOR pressed = LoadCursorA(HInstance, "FINGERDOWN");
  SetCursor(pressed);
  EXPECT_EQ(CursorInForce(), "pressed");
  EXPECT_TRUE(DestroyCursor(second));
  EXPECT_TRUE(DestroyCursor(pressed));
}

}  // namespace
