/*
 * Checks that a key carrying the day's month and day, such as "Title (12/25)", is read in place of
 * the plain key, and when a lookup falls back to the plain key or the default. Each table row is
 * written out as a settings file and read back with the clock set to the wanted day. The clock
 * outlives a single test, so a date is set before each lookup and withdrawn when the test ends.
 */
#include "launcher/DatedLookups.h"

#include <gtest/gtest.h>

#include "platform/system/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

struct DatedCase {
  const char* What;
  std::uint16_t Month, Day;
  std::string Settings;  // the lines of the "Settings" section
  std::string Default;
  std::string Expected;
};

// Longer than the 1023 characters its row expects back, so the cut shows. It stands before the
// table because the table's initialiser copies it.
const std::string k1500(1500, 'h');

// Where the default is "none", a dated NONE counts as unset although its case differs, so the
// answer is Plain.
const DatedCase kStringCases[] = {
    {"dated key on its day", 12, 25, "Title=Plain\nTitle (12/25)=Xmas", "", "Xmas"},
    {"plain key on other days", 12, 24, "Title=Plain\nTitle (12/25)=Xmas", "", "Plain"},
    {"empty dated value falls back", 12, 25, "Title=Plain\nTitle (12/25)=", "", "Plain"},
    {"leading zeros never match", 1, 5, "Title=Plain\nTitle (01/05)=Z", "", "Plain"},
    {"no blank never matches", 1, 5, "Title=Plain\nTitle(1/5)=Z", "", "Plain"},
    {"two blanks never match", 1, 5, "Title=Plain\nTitle  (1/5)=Z", "", "Plain"},
    {"case does not matter", 1, 5, "Title=Plain\ntitle (1/5)=Z", "", "Z"},
    {"blanks around the dated key", 7, 4, "Title=Plain\n  Title (7/4) = J ", "", "J"},
    {"two-digit month and day", 10, 31, "Title=Plain\nTitle (10/31)=Boo", "", "Boo"},
    {"dated key without a plain one", 7, 4, "Title (7/4)=J", "", "J"},
    {"neither key", 7, 4, "Hint=x", "", ""},
    {"value equal to the default falls back", 7, 4, "Title=Plain\nTitle (7/4)=NONE", "none",
     "Plain"},
    {"default when nothing is set", 7, 4, "", "none", "none"},
    {"cut value", 7, 4, "Title (7/4)=" + k1500, "", k1500.substr(0, 1023)},
};

// In the rows that fall back, the default is 1 and the plain value 4, so the answer tells which
// was used.
struct DatedIntegerCase {
  const char* What;
  std::string Settings;
  std::int32_t Default;
  std::int32_t Expected;
};

// All on 4 July.
const DatedIntegerCase kIntegerCases[] = {
    {"dated -1 falls back", "BevelWidth (7/4)=-1\nBevelWidth=4", 1, 4},
    {"dated $FFFFFFFF falls back", "BevelWidth (7/4)=$FFFFFFFF\nBevelWidth=4", 1, 4},
    {"dated other number wins", "BevelWidth (7/4)=1\nBevelWidth=4", 1, 1},
    {"dated 0x form", "BevelWidth (7/4)=0x10\nBevelWidth=4", 1, 16},
    {"dated no number falls back", "BevelWidth (7/4)=wide\nBevelWidth=4", 1, 4},
    {"other day's key is not read", "BevelWidth (7/5)=9\nBevelWidth=4", 1, 4},
    {"plain -1 is taken", "BevelWidth=-1", 1, -1},
    {"plain no number gives the default", "BevelWidth=3 px", 1, 1},
    {"nothing set gives the default", "", 1, 1},
    {"out of range gives the default", "BevelWidth=2147483648", 0, 0},
};

// The same dated key in another section is a decoy: a lookup that ignored sections could answer
// Wrong on 4 July.
std::string WriteSettings(const TempFolder& folder, const std::string& lines) {
  return folder.Write("discmenu.cfg", "[Other]\nTitle (7/4)=Wrong\n[Settings]\n" + lines);
}

class DatedLookups : public testing::Test {
 protected:
  // Otherwise the last date set would still hold for later tests in this process.
  ~DatedLookups() override { SetClockForTesting(std::nullopt); }
  void SetDate(std::uint16_t month, std::uint16_t day) {
    // The half day makes it noon, well away from either midnight.
    SetClockForTesting(EncodeDate(2024, month, day) + 0.5);
  }
  TempFolder FFolder;
};

TEST_F(DatedLookups, ReadDatedString) {
  for (const DatedCase& c : kStringCases) {
    SetDate(c.Month, c.Day);
    const TIniFile ini(WriteSettings(FFolder, c.Settings));
    EXPECT_EQ(ReadDatedString(ini, "Settings", "Title", c.Default), c.Expected) << c.What;
    // Several keys read at once answer each as it alone would.
    if (c.Default.empty()) {
      // No row sets a key named Other, so its answer is empty, and the answers must keep the order
      // of the names.
      EXPECT_EQ(ReadDatedStrings(ini, "Settings", {"Other", "Title"}),
                (std::vector<std::string>{"", c.Expected}))
          << c.What;
    }
  }
}

TEST_F(DatedLookups, ReadDatedInteger) {
  SetDate(7, 4);
  for (const DatedIntegerCase& c : kIntegerCases) {
    const TIniFile ini(WriteSettings(FFolder, c.Settings));
    EXPECT_EQ(ReadDatedInteger(ini, "Settings", "BevelWidth", c.Default), c.Expected) << c.What;
  }
}

TEST_F(DatedLookups, EachLookupTakesTheDateAnew) {
  // Opened once, before either date is set, so a date remembered from opening or from the first
  // lookup would fail the second.
  const TIniFile ini(WriteSettings(FFolder, "Title=Plain\nTitle (1/1)=New year"));
  SetDate(12, 31);
  EXPECT_EQ(ReadDatedString(ini, "Settings", "Title", ""), "Plain");
  SetDate(1, 1);
  EXPECT_EQ(ReadDatedString(ini, "Settings", "Title", ""), "New year");
}

}  // namespace
