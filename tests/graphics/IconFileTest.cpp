// The icon file's header and directory checks, and the choice of the image to draw.
#include <gtest/gtest.h>

#include "BmpBuilder.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/IconFile.h"

namespace {

// Folds both results into one string, so that a test can expect an entry count or an error message
// in the same way.
std::string DirectoryOutcome(const std::vector<std::uint8_t>& file) {
  try {
    return std::to_string(ReadIconDirectory(file).size()) + " entries";
  } catch (const Exception& e) {
    return e.Message();
  }
}

// One image of 2 by 2 pixels. The file header takes 6 bytes and the single directory entry 16, so
// the image starts at byte 22.
const auto kIcon = BuildIcon({{2, 2, 24, SolidIconBitmap(2, 2, 0xFF0000)}});

// Takes the file by value, so that the shared icon stays whole. The index is not checked and must
// lie inside the file.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> file, std::size_t at,
                                  std::uint8_t value) {
  file[at] = value;
  return file;
}

TEST(IconDirectory, ChecksTheHeaderAndWhatTheDirectoryAnnounces) {
  EXPECT_EQ(DirectoryOutcome(kIcon), "1 entries");
  EXPECT_EQ(DirectoryOutcome(Patched(kIcon, 2, 0)), "1 entries");    // type 0 is accepted
  EXPECT_EQ(DirectoryOutcome(Patched(kIcon, 2, 2)), kIconNotValid);  // a cursor
  EXPECT_EQ(DirectoryOutcome({}), kStreamReadError);
  EXPECT_EQ(DirectoryOutcome({0, 0, 1, 0, 1}), kStreamReadError);
  EXPECT_EQ(DirectoryOutcome({0, 0, 1, 0, 2, 0}), kStreamReadError);  // entries missing
  auto cut = kIcon;
  // The directory still announces the whole image, whose last byte is now gone.
  cut.pop_back();
  EXPECT_EQ(DirectoryOutcome(cut), kStreamReadError);  // an image cut short
  EXPECT_EQ(DirectoryOutcome({0, 0, 1, 0, 0, 0}), "0 entries");
}

TEST(IconDirectory, ADamagedImageLoadsButCannotBeDecoded) {
  auto file = kIcon;
  // Byte 36 is the low byte of the bit count, 14 bytes into the image's own header. Reading the
  // directory must still succeed; only decoding fails.
  file[6 + 16 + 14] = 48;  // the image's bit count
  const auto entries = ReadIconDirectory(file);
  EXPECT_FALSE(DecodeIconImage(file, entries[0]));
}

struct Choice {
  const char* what;
  std::vector<IconEntry> entries;
  std::size_t chosen;
};

void PrintTo(const Choice& c, std::ostream* out) {
  *out << c.what;
}

class IconChoice : public testing::TestWithParam<Choice> {};

TEST_P(IconChoice, For32By32) {
  EXPECT_EQ(ChooseIconEntry(GetParam().entries, {}, 32, 32), GetParam().chosen);
}

// Entries give width, height and bit depth. Size decides before depth: the 4-bit image of 32 by 32
// wins over two 32-bit ones. Among equal sizes a depth of 64 loses even to 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, IconChoice,
    testing::Values(Choice{"the exact size", {{16, 16, 32}, {32, 32, 4}, {48, 48, 32}}, 1},
                    Choice{"the largest below", {{16, 16, 8}, {24, 24, 8}, {48, 48, 8}}, 1},
                    Choice{"the smallest above when all exceed", {{256, 256, 32}, {48, 48, 32}}, 1},
                    Choice{"the deepest of one size", {{32, 32, 4}, {32, 32, 32}, {32, 32, 8}}, 1},
                    Choice{"the first of equals", {{32, 32, 8}, {32, 32, 8}}, 0},
                    Choice{"depths beyond the display's last", {{32, 32, 64}, {32, 32, 1}}, 1}));

TEST(IconChoice, NothingForAnEmptyDirectory) {
  EXPECT_FALSE(ChooseIconEntry({}, {}, 32, 32));
}

}  // namespace
