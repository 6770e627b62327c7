// Files as Windows finds them: FileExists, picture files, and profile lookups through
// GetPrivateProfileStringA itself.
#include <gtest/gtest.h>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/system/IniFile.h"
#include "platform/system/WindowsPath.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

TEST(WindowsFiles, OnlyFilesExistAndANameEndsAtItsFirstNul) {
  const TempFolder folder;
  const std::string file = folder.Write("Banner.bmp", "BM");
  folder.MakeFolder("images");
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(folder.Path("BANNER.BMP")));  // Windows' names know no case
  EXPECT_TRUE(FileExists(file + "\0junk"s));
  EXPECT_FALSE(FileExists(folder.Path("images")));
  EXPECT_FALSE(FileExists(folder.Path("missing.bmp")));
  EXPECT_FALSE(FileExists(""));
}

TEST(WindowsFiles, APictureFileIsReadWholeOrNamedAsGivenInTheError) {
  const TempFolder folder;
  folder.Write("logo.bmp", "BM1234");
  folder.MakeFolder("images.bmp");
  EXPECT_EQ(ReadPictureFile(folder.Path("LOGO.BMP")),
            (std::vector<std::uint8_t>{'B', 'M', '1', '2', '3', '4'}));
  // Devices are no pictures, and reading one would hold the start-up.
  for (const std::string& name :
       {folder.Path("missing.bmp"), folder.Path("images.bmp"), std::string("NUL"),
        std::string("CON"), std::string("\\\\.\\pipe\\discmenu-none")}) {
    try {
      ReadPictureFile(name);
      ADD_FAILURE() << name;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file " + name);
    }
  }
}

// Windows' own reader: lines before the first section belong to a section of no name there,
// where our Linux reader ignores them.
TEST(WindowsProfile, LookupsAreWindowsOwn) {
  const TempFolder folder;
  const TIniFile ini(folder.Write("discmenu.cfg", "Early=1\n[Settings]\nTitle=Welcome\n"));
  EXPECT_EQ(ini.ReadString("Settings", "Title", "-"), "Welcome");
  EXPECT_EQ(ini.ReadString("", "Early", "-"), "1");
}

// A name without a folder is looked up in the Windows folder, not beside the program.
TEST(WindowsProfile, ABareNameIsLookedUpInTheWindowsFolder) {
  const TIniFile ini("discmenu-test-no-such-profile.cfg");
  EXPECT_EQ(ini.ReadString("Settings", "Title", "-"), "-");
}

}  // namespace
