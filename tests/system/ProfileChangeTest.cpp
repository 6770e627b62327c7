// Every lookup sees the file's content at that moment, although the parsed file is kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/system/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets the file's last write time to one moment twenty years ago, long before any test runs,
// or a tick after it.
void SetFileTime(const std::string& path, int ticks = 0) {
  using Clock = std::filesystem::file_time_type::clock;
  static const auto longAgo =
      std::chrono::floor<std::chrono::seconds>(Clock::now() - std::chrono::hours(24 * 365 * 20));
  std::error_code error;
  std::filesystem::last_write_time(path, longAgo + std::chrono::microseconds(ticks), error);
  ASSERT_FALSE(error) << error.message();
}

class ProfileChange : public testing::Test {
 protected:
  std::string Read() const { return TIniFile(FPath).ReadString("S", "A", "<default>"); }

  TempFolder FFolder;
  std::string FPath = FFolder.Write("discmenu.cfg", "[S]\nA=1");
};

TEST_F(ProfileChange, SameSizeRewriteAtOnceIsSeen) {
  EXPECT_EQ(Read(), "1");
  FFolder.Write("discmenu.cfg", "[S]\nA=2");
  EXPECT_EQ(Read(), "2");
}

TEST_F(ProfileChange, SameSizeRewriteWithAnotherTimeIsSeen) {
  SetFileTime(FPath);
  EXPECT_EQ(Read(), "1");
  FFolder.Write("discmenu.cfg", "[S]\nA=2");
  SetFileTime(FPath, 1);
  EXPECT_EQ(Read(), "2");
}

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
  std::filesystem::rename(other, FPath);  // over the file, as an editor saves
  EXPECT_EQ(Read(), "3");
  ASSERT_TRUE(std::filesystem::remove(FPath));
  EXPECT_EQ(Read(), "<default>");
}

TEST_F(ProfileChange, AFileInAnotherCaseInItsPlaceIsFound) {
  const std::string asked = (FFolder.Path() / "DiscMenu.CFG").string();
  EXPECT_EQ(TIniFile(asked).ReadString("S", "A", ""), "1");
  ASSERT_TRUE(std::filesystem::remove(FPath));
  EXPECT_EQ(TIniFile(asked).ReadString("S", "A", "<default>"), "<default>");
  FFolder.Write("DISCMENU.CFG", "[S]\nA=2");
  EXPECT_EQ(TIniFile(asked).ReadString("S", "A", ""), "2");
}

}  // namespace
