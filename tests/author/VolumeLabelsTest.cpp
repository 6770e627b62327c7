// The disc's name as each file system may hold it.
#include <gtest/gtest.h>

#include "author/VolumeLabels.h"

namespace {

struct TLabelCase {
  const char* Title;
  const char* Iso;
  const char* Joliet;
  const char* Fat;
};

// The long titles show the limits: 32 characters for Iso, 16 for Joliet, 11 for Fat. Iso folds a
// run of unsuitable characters into one underscore and keeps none at the ends; Fat keeps inner
// spaces, even doubled ones. Joliet keeps leading blanks but drops trailing ones, and an emoji
// becomes a single underscore.
TEST(VolumeLabels, EachSchemeGetsWhatItAllows) {
  const TLabelCase cases[] = {
      {"My disc", "MY_DISC", "My disc", "MY DISC"},
      {"Zürich — été 2026, the long one", "ZURICH_ETE_2026_THE_LONG_ONE", "Zürich — été 202",
       "ZURICH _ ET"},
      // Windows-1252 bytes, as a configuration may hold them: "Café".
      {"Caf\xE9", "CAFE", "Café", "CAFE"},
      {"  spaced  out  ", "SPACED_OUT", "  spaced  out", "SPACED  OUT"},
      {"a.b/c:d*e?f", "A_B_C_D_E_F", "a.b/c:d*e?f", "A_B_C_D_E_F"},
      {"x\ty", "X_Y", "x_y", "X_Y"},
      {"日本のディスク", "", "日本のディスク", ""},
      {"😀 smile", "SMILE", "_ smile", "SMILE"},
      {"A very long title that goes on and on", "A_VERY_LONG_TITLE_THAT_GOES_ON_A",
       "A very long titl", "A VERY LONG"},
      {"", "", "", ""},
  };
  for (const TLabelCase& c : cases) {
    // The checks below don't stop at a failure, so the trace tells which title each one belongs
    // to.
    SCOPED_TRACE(c.Title);
    EXPECT_EQ(IsoVolumeLabel(c.Title), c.Iso);
    EXPECT_EQ(JolietVolumeLabel(c.Title), c.Joliet);
    EXPECT_EQ(FatVolumeLabel(c.Title), c.Fat);
  }
}

}  // namespace
