// Every lookup sees the file's content at that moment, although the parsed file is kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "platform/system/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets both file times to a moment in 2001, long before any test runs.
void SetFileTime(const std::string& path, long nanoseconds = 0) {
  const timespec when{1'000'000'000, nanoseconds};
  const timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class ProfileChange : public testing::Test {
 protected:
  // Makes a new TIniFile each time, so a second read meets whatever is kept beyond one object's
  // life.
  std::string Read() const { return TIniFile(FPath).ReadString("S", "A", "<default>"); }

  TempFolder FFolder;
  // FFolder is declared first because members are made in that order and this one writes into it.
  std::string FPath = FFolder.Write("discmenu.cfg", "[S]\nA=1");
};

// The times are left alone: two writes this close can carry the same one, and the size is equal
// too.
TEST_F(ProfileChange, SameSizeRewriteAtOnceIsSeen) {
  EXPECT_EQ(Read(), "1");
  FFolder.Write("discmenu.cfg", "[S]\nA=2");
  EXPECT_EQ(Read(), "2");
}

TEST_F(ProfileChange, SameSizeRewriteWithAnotherTimeIsSeen) {
  SetFileTime(FPath);
  EXPECT_EQ(Read(), "1");
  FFolder.Write("discmenu.cfg", "[S]\nA=2");
  // One nanosecond later than before, which a comparison in whole seconds would miss.
  SetFileTime(FPath, 1);
  EXPECT_EQ(Read(), "2");
}

// Size and modification time match at both reads, but utimensat cannot set the change time back.
TEST_F(ProfileChange, SameSizeRewriteWithItsTimeRestoredIsSeen) {
  SetFileTime(FPath);
  EXPECT_EQ(Read(), "1");
  FFolder.Write("discmenu.cfg", "[S]\nA=2");
  SetFileTime(FPath);
  EXPECT_EQ(Read(), "2");
}

TEST_F(ProfileChange, ReplacedRemovedAndOtherFilesAreSeen) {
  SetFileTime(FPath);
  EXPECT_EQ(Read(), "1");
  const std::string other = FFolder.Write("other.cfg", "[S]\nA=3");
  SetFileTime(other);
  EXPECT_EQ(TIniFile(other).ReadString("S", "A", ""), "3");
  EXPECT_EQ(Read(), "1");
  // The renamed file has the size and modification time of the one it replaces.
  ASSERT_EQ(std::rename(other.c_str(), FPath.c_str()), 0);
  EXPECT_EQ(Read(), "3");
  ASSERT_EQ(std::remove(FPath.c_str()), 0);
  EXPECT_EQ(Read(), "<default>");
}

// The same name is asked for throughout, so neither the file first found nor the miss in between
// may stick.
TEST_F(ProfileChange, AFileInAnotherCaseInItsPlaceIsFound) {
  const std::string asked = (FFolder.Path() / "DiscMenu.CFG").string();
  EXPECT_EQ(TIniFile(asked).ReadString("S", "A", ""), "1");
  ASSERT_EQ(std::remove(FPath.c_str()), 0);
  EXPECT_EQ(TIniFile(asked).ReadString("S", "A", "<default>"), "<default>");
  FFolder.Write("DISCMENU.CFG", "[S]\nA=2");
  EXPECT_EQ(TIniFile(asked).ReadString("S", "A", ""), "2");
}

}  // namespace
