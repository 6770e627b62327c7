// A record holds what it claims, or not, by the one check of its kind that the player and
// the Windows guard share: each case a record that holds all it claims, and the same record
// claiming a little more.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics/metafile/RecordHolds.h"
#include "platform/graphics/metafile/RecordTypes.h"

namespace {

using namespace emr;
using namespace meta;

// Builds metafile records byte by byte and checks whether Holds accepts each as containing all
// that it claims. Put lays down little-endian values, Emf and Wmf add the record's head around the
// given fields, and two tables pair the results with the expected answer. Each test reads the
// record's type back from its bytes and passes it on with the reader. The size in the head is
// computed from the fields present, so a false claim sits in a count, an offset or a missing
// field, not in that size.
struct Case {
  std::string name;
  std::vector<std::uint8_t> record;
  bool holds;
};

// Writes the low byte first, so 40 in 4 bytes becomes 40, 0, 0, 0. Bits above the asked number of
// bytes are dropped.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An enhanced record: its type, its size, the fields.
std::vector<std::uint8_t> Emf(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
  std::vector<std::uint8_t> out;
  Put(out, type, 4);
  // The size is in bytes and includes the 8 of type and size: a pen of five fields makes 28.
  Put(out, static_cast<std::uint32_t>(8 + 4 * fields.size()), 4);
  for (const std::int32_t field : fields) Put(out, static_cast<std::uint32_t>(field), 4);
  return out;
}

// A Windows record: its size in words, its function, the parameters.
std::vector<std::uint8_t> Wmf(std::uint16_t function, std::initializer_list<std::int16_t> words) {
  std::vector<std::uint8_t> out;
  // The size is in 16-bit words and includes the three of the head: a polygon of five parameters
  // makes 8 words, 16 bytes.
  Put(out, static_cast<std::uint32_t>(3 + words.size()), 4);
  Put(out, function, 2);
  for (const std::int16_t word : words) Put(out, static_cast<std::uint16_t>(word), 2);
  return out;
}

constexpr std::int32_t kRgb24 = 1 | 24 << 16;  // one plane, 24 bits a pixel

const std::vector<Case>& EnhancedCases() {
  // Offsets count from the record's start. The text record is 80 bytes long, so its characters at
  // 76 fit, while advances at 80 would begin at its end; an offset of 0 passes as no advances. The
  // bitmap has rows of 2 * 3 = 6 bytes padded to 8, so two rows need 16 and a claim of 12 fails.
  // The region's 48 bytes are a header of 32 and one rectangle of 16.
  static const std::vector<Case> cases = {
      {"polygon", Emf(EMR_POLYGON, {0, 0, 9, 9, 2, 0, 0, 5, 5}), true},
      {"polygon claiming a point more", Emf(EMR_POLYGON, {0, 0, 9, 9, 3, 0, 0, 5, 5}), false},
      {"polygon of 16-bit points", Emf(EMR_POLYGON16, {0, 0, 9, 9, 2, 0, 5 | 5 << 16}), true},
      {"polypolygon", Emf(EMR_POLYPOLYGON, {0, 0, 9, 9, 2, 3, 2, 1, 0, 0, 5, 5, 9, 9}), true},
      {"polypolygon whose polygons take more points than it has",
       Emf(EMR_POLYPOLYGON, {0, 0, 9, 9, 2, 3, 2, 2, 0, 0, 5, 5, 9, 9}), false},
      {"text",
       Emf(EMR_EXTTEXTOUTW, {0, 0, 9, 9, 1, 0, 0, 0, 0, 2, 76, 0, 0, 0, 9, 9, 0, 'a' | 'b' << 16}),
       true},
      {"text whose advances lie past its end",
       Emf(EMR_EXTTEXTOUTW, {0, 0, 9, 9, 1, 0, 0, 0, 0, 2, 76, 0, 0, 0, 9, 9, 80, 'a' | 'b' << 16}),
       false},
      {"region", Emf(EMR_FILLRGN, {0, 0, 9, 9, 48, 1, 32, 1, 1, 16, 0, 0, 9, 9, 0, 0, 9, 9}), true},
      {"region counting a rectangle more",
       Emf(EMR_FILLRGN, {0, 0, 9, 9, 48, 1, 32, 1, 2, 16, 0, 0, 9, 9, 0, 0, 9, 9}), false},
      {"gradient", Emf(EMR_GRADIENTFILL, {0, 0, 9, 9, 2, 1, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 1}),
       true},
      {"gradient of a shape more than it has indexes for",
       Emf(EMR_GRADIENTFILL, {0, 0, 9, 9, 2, 2, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 1}), false},
      {"pen", Emf(EMR_CREATEPEN, {1, 0, 1, 0, 0}), true},
      {"pen cut short", Emf(EMR_CREATEPEN, {1, 0, 1, 0}), false},
      {"bitmap",
       Emf(EMR_STRETCHDIBITS, {0, 0, 9,  9, 0, 0,      0, 0, 2, 2, 80, 40, 120, 16, 0, 0xCC0020,
                               2, 2, 40, 2, 2, kRgb24, 0, 0, 0, 0, 0,  0,  1,   2,  3, 4}),
       true},
      {"bitmap of fewer pixels than its header says",
       Emf(EMR_STRETCHDIBITS, {0, 0, 9,  9, 0, 0,      0, 0, 2, 2, 80, 40, 120, 12, 0, 0xCC0020,
                               2, 2, 40, 2, 2, kRgb24, 0, 0, 0, 0, 0,  0,  1,   2,  3, 4}),
       false},
      {"comment", Emf(EMR_GDICOMMENT, {4, 0}), true},
      {"comment claiming more data", Emf(EMR_GDICOMMENT, {100, 0}), false},
  };
  return cases;
}

const std::vector<Case>& WindowsCases() {
  // Text is padded to whole words: three characters take two, and the two words of its place must
  // follow. The bitmap starts after nine parameters with a header of 20 words; its two rows of 8
  // bytes need 8 more words, and the short one has 4.
  static const std::vector<Case> cases = {
      {"polygon", Wmf(META_POLYGON, {2, 0, 0, 5, 5}), true},
      {"polygon claiming a point more", Wmf(META_POLYGON, {3, 0, 0, 5, 5}), false},
      {"text and its place", Wmf(META_TEXTOUT, {3, 'a' | 'b' << 8, 'c', 5, 5}), true},
      {"text without its place", Wmf(META_TEXTOUT, {3, 'a' | 'b' << 8, 'c', 5}), false},
      {"region", Wmf(META_CREATEREGION, {0, 6, 0, 0, 0, 1, 2, 0, 0, 9, 9, 2, 0, 9, 0, 9, 2}), true},
      {"region counting a scan more",
       Wmf(META_CREATEREGION, {0, 6, 0, 0, 0, 2, 2, 0, 0, 9, 9, 2, 0, 9, 0, 9, 2}), false},
      {"bit block of no bitmap", Wmf(META_DIBSTRETCHBLT, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), true},
      {"bit block of a bitmap without its header",
       Wmf(META_DIBSTRETCHBLT, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false},
      {"old bitmap of rows of no bytes", Wmf(META_CREATEPATTERNBRUSH, {0, 8, 5, 0, 0x0101}), true},
      {"bitmap", Wmf(META_SETDIBTODEV, {0, 2, 0, 0, 0, 2, 2, 0, 0, 40, 0, 2, 0, 2, 0, 1, 24, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  1, 2, 3, 4, 5, 6, 7,  8}),
       true},
      {"bitmap a row short",
       Wmf(META_SETDIBTODEV, {0, 2, 0, 0, 0, 2, 2, 0, 0, 40, 0, 2, 0, 2, 0, 1, 24,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 1, 2, 3, 4}),
       false},
  };
  return cases;
}

TEST(RecordHolds, EnhancedRecords) {
  for (const Case& c : EnhancedCases()) {
    const RecordReader r(c.record);
    // The namespace is spelled out because both are opened above and each has its own Holds.
    EXPECT_EQ(emr::Holds(r.U32(0), r), c.holds) << c.name;
  }
}

TEST(RecordHolds, WindowsRecords) {
  for (const Case& c : WindowsCases()) {
    const RecordReader r(c.record);
    // The function follows the 4-byte size, hence offset 4, where an enhanced record has its type
    // at 0.
    EXPECT_EQ(meta::Holds(r.U16(4), r), c.holds) << c.name;
  }
}

}  // namespace
