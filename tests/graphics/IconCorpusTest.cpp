// Mozilla's icon tests: every image of every icon, decoded at its own size, against the
// expected rendering; the corrupted ones load but draw nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "PixelCompare.h"
#include "platform/graphics/codecs/IconFile.h"

namespace {

namespace fs = std::filesystem;

fs::path IconDir() {
  return CorpusDir() / "ico/mozilla";
}

void ExpectImageMatches(const fs::path& icon, std::size_t index, const fs::path& reference) {
  const auto file = ReadBytes(icon);
  const auto entries = ReadIconDirectory(file);
  ASSERT_LT(index, entries.size()) << icon;
  const auto image = DecodeIconImage(file, entries[index]);
  ASSERT_TRUE(image) << icon << " image " << index;
  EXPECT_EQ(DifferenceFrom(*image, ReadPng(reference), 0), "")
      << icon << " image " << index << " against " << reference;
}

// The files of one image each, beside a rendering of the same name.
TEST(IconCorpus, SingleImagesMatchTheirRenderings) {
  REQUIRE_CORPUS();
  int checked = 0;
  for (const char* folder : {"ico-bmp-1bpp", "ico-bmp-4bpp", "ico-bmp-8bpp", "ico-bmp-24bpp",
                             "ico-bmp-32bpp", "ico-png"}) {
    for (const auto& item : fs::directory_iterator(IconDir() / "mozilla" / folder)) {
      if (item.path().extension() != ".ico") continue;
      ExpectImageMatches(item.path(), 0, fs::path(item.path()).replace_extension(".png"));
      ++checked;
    }
  }
  EXPECT_EQ(checked, 104);
}

struct MultiImage {
  const char* icon;
  std::size_t index;
  const char* reference;
};

void PrintTo(const MultiImage& m, std::ostream* out) {
  *out << m.icon << "#" << m.index;
}

class IconImages : public testing::TestWithParam<MultiImage> {};

TEST_P(IconImages, MatchTheirRenderings) {
  REQUIRE_CORPUS();
  ExpectImageMatches(IconDir() / GetParam().icon, GetParam().index,
                     IconDir() / GetParam().reference);
}

// Entries that have a rendering; the 24 by 24 image of mixed-bmp-png has none.
const MultiImage kMultiImages[] = {
    {"mozilla/ico-mixed/mixed-bmp-png.ico", 0, "mozilla/ico-mixed/mixed-bmp-png48.png"},
    {"mozilla/ico-mixed/mixed-bmp-png.ico", 1, "mozilla/ico-mixed/mixed-bmp-png32.png"},
    {"mozilla/ico-mixed/mixed-bmp-png.ico", 3, "mozilla/ico-mixed/mixed-bmp-png.png"},
    // icon-1 renders the image stored second in the file, icon-2 the one stored first.
    {"order/icon.ico", 0, "order/icon-2.png"},
    {"order/icon.ico", 1, "order/icon-1.png"},
    {"order/icon_gap.ico", 0, "order/icon-2.png"},
    {"order/icon_gap.ico", 1, "order/icon-1.png"},
    {"order/icon_reorder.ico", 0, "order/icon-1.png"},
    {"order/icon_reorder.ico", 1, "order/icon-2.png"},
    {"png/2png.ico", 0, "png/2png1.png"},
    {"png/2png.ico", 1, "png/2png2.png"},
    // A cursor by its name, but its header's type says icon.
    {"mozilla/cur/pointer.cur", 0, "mozilla/cur/pointer.png"},
};
INSTANTIATE_TEST_SUITE_P(Corpus, IconImages, testing::ValuesIn(kMultiImages));

TEST(IconCorpus, CorruptedImagesLoadButCannotBeDecoded) {
  REQUIRE_CORPUS();
  for (const char* name : {"invalid-bpp.ico", "invalid-compression-RLE4.ico",
                           "invalid-compression-RLE8.ico", "invalid-compression.ico"}) {
    const auto file = ReadBytes(IconDir() / "mozilla/ico-bmp-corrupted" / name);
    const auto entries = ReadIconDirectory(file);
    ASSERT_EQ(entries.size(), 1u) << name;
    EXPECT_FALSE(DecodeIconImage(file, entries[0])) << name;
  }
}

}  // namespace
