// Telling the two kinds of metafile apart, refusing what is neither, and the picture's size
// by each kind's rule.
#include <gtest/gtest.h>

#include "MetafileBuilder.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/metafile/MulDiv.h"
#include "platform/graphics/metafile/RecordTypes.h"

namespace {

std::string Outcome(const std::vector<std::uint8_t>& bytes) {
  TMetafile metafile;
  try {
    metafile.LoadFromBytes(bytes);
    return std::to_string(metafile.Width()) + "x" + std::to_string(metafile.Height());
  } catch (const Exception& e) {
    return e.Message();
  }
}

void SetU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v) {
  bytes[at] = static_cast<std::uint8_t>(v);
  bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  SetU16(bytes, at, v & 0xFFFF);
  SetU16(bytes, at + 2, v >> 16);
}

// Rewrites the placeable header's checksum after a change to its fields.
void FixChecksum(std::vector<std::uint8_t>& bytes) {
  std::uint16_t sum = 0;
  for (int i = 0; i < 10; ++i)
    sum ^= static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  SetU16(bytes, 20, sum);
}

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  struct Case {
    std::int32_t a, b, c, expected;
  } cases[] = {
      {10, 1, 4, 3},
      {10, 1, 3, 3},
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {5, -1, 2, -3},
      {5, 1, -2, -3},
      {-5, -1, -2, -3},
      {7, 96, 1440, 0},
      {8, 96, 1440, 1},
      {0, 5, -3, 0},
      {1, 1, 0, -1},
      {INT32_MAX, 2, 1, -1},
      {INT32_MAX, 2, 2, INT32_MAX},
      {-INT32_MAX, 1, 1, -INT32_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(MetafileLoad, PlaceableBoxConvertsToScreenPixels) {
  struct Case {
    std::int16_t right, bottom;
    std::uint16_t inch;
    std::string size;
  } cases[] = {
      {100, 50, 96, "100x50"},      // one unit to the pixel
      {1440, 720, 1440, "96x48"},   // an inch by half an inch
      {15, 5, 192, "8x3"},          // 7.5 rounds up, 2.5 rounds up
      {1000, 1000, 1440, "67x67"},  // 66.67
      {-15, 0, 192, "-8x0"},        // a box turned over keeps its sign
      {100, 100, 0, "100x100"},     // no units: screen pixels
  };
  for (const Case& c : cases)
    EXPECT_EQ(Outcome(WmfBuilder(c.right, c.bottom, c.inch).Build()), c.size)
        << c.right << "x" << c.bottom << " at " << c.inch;
}

TEST(MetafileLoad, EnhancedFrameConvertsToReferenceDevicePixels) {
  // The builder's reference device has 1000 pixels on 100 millimetres.
  EXPECT_EQ(Outcome(EmfBuilder(1000, 500).Build()), "100x50");
  EXPECT_EQ(Outcome(EmfBuilder(1005, 994).Build()), "101x99");  // 100.5 and 99.4
  EXPECT_EQ(Outcome(EmfBuilder(0, 0).Build()), "0x0");

  // A device of other pixels than millimetres: 1280 by 800 on 320 by 240.
  std::vector<std::uint8_t> bytes = EmfBuilder(12275, 6330).Build();
  SetU32(bytes, 72, 1280);
  SetU32(bytes, 76, 800);
  SetU32(bytes, 80, 320);
  SetU32(bytes, 84, 240);
  EXPECT_EQ(Outcome(bytes), "491x211");

  // A frame wider than 32 bits wraps, as the layout's arithmetic does.
  std::vector<std::uint8_t> wide = EmfBuilder(2899, 1000).Build();
  SetU32(wide, 24, 0x80000000u);
  EXPECT_EQ(Outcome(wide), "-214748075x100");
}

TEST(MetafileLoad, TellsTheKindsApartByContents) {
  const auto emf = EmfBuilder().Build();
  const auto wmf = WmfBuilder().Build();
  auto badKey = wmf;
  badKey[0] ^= 1;
  auto badChecksum = wmf;
  badChecksum[20] ^= 1;
  auto badVersion = wmf;
  SetU16(badVersion, 22 + 4, 0x0200);
  // A Windows metafile without the placeable header, as programs write them.
  const std::vector<std::uint8_t> plain(wmf.begin() + 22, wmf.end());
  auto noSignature = emf;
  noSignature[40] = 'X';
  auto shortHeaderRecord = emf;
  SetU32(shortHeaderRecord, 4, 80);
  auto noDevice = emf;
  SetU32(noDevice, 80, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string outcome;
  } cases[] = {
      {"enhanced", emf, "100x100"},
      {"placeable", wmf, "100x100"},
      {"empty", {}, kMetafileNotValid},
      {"a bitmap", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kMetafileNotValid},
      {"wrong key", badKey, kMetafileNotValid},
      {"wrong checksum", badChecksum, kMetafileNotValid},
      {"unknown version", badVersion, kMetafileNotValid},
      {"without placeable header", plain, kMetafileNotValid},
      {"header record without signature", noSignature, kMetafileNotValid},
      {"header record too short", shortHeaderRecord, kMetafileNotValid},
      {"reference device without millimetres", noDevice, kMetafileNotValid},
      {"placeable header only", std::vector<std::uint8_t>(wmf.begin(), wmf.begin() + 22),
       kMetafileNotValid},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.bytes), c.outcome) << c.what;
}

TEST(MetafileLoad, EnhancedMetafileCutShortIsAStreamReadError) {
  const auto emf = EmfBuilder().Record(emr::EMR_MOVETOEX, {1, 2}).Build();
  for (std::size_t length : {std::size_t(44), std::size_t(87), std::size_t(88), emf.size() - 1})
    EXPECT_EQ(Outcome({emf.begin(), emf.begin() + std::ptrdiff_t(length)}), kStreamReadError)
        << length << " of " << emf.size() << " bytes";
  // Cut before the signature, the contents say nothing of either kind.
  EXPECT_EQ(Outcome({emf.begin(), emf.begin() + 43}), kMetafileNotValid);
}

TEST(MetafileLoad, WindowsMetafileCutShortDrawsWhatItHolds) {
  const auto wmf = WmfBuilder().Record(meta::META_MOVETO, {5, 5}).Build();
  EXPECT_EQ(Outcome({wmf.begin(), wmf.end() - 4}), "100x100");
  auto box = WmfBuilder(300, 200, 1440).Build();
  SetU16(box, 6, 100);  // left
  FixChecksum(box);
  EXPECT_EQ(Outcome(box), "13x13");
}

TEST(MetafileLoad, AFailedLoadLeavesThePictureAsItWas) {
  TMetafile metafile;
  metafile.LoadFromBytes(WmfBuilder(50, 40).Build());
  EXPECT_THROW(metafile.LoadFromBytes({1, 2, 3}), EInvalidGraphic);
  EXPECT_EQ(metafile.Width(), 50);
  EXPECT_EQ(metafile.Height(), 40);
}

}  // namespace
