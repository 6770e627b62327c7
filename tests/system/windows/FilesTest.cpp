// Files as Windows finds them: FileExists, picture files, and profile lookups.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/system/IniFile.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/windows/Win32.h"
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

// Names are text of the configuration too: UTF-8 names every character, also those the
// system's code page lacks; other names are in that code page.
TEST(WindowsFiles, NamesInUtf8AndInTheCodePageFindTheirFiles) {
  const TempFolder folder;
  const std::string utf8 = "caf\xC3\xA9 \xE2\x80\x93 \xD0\x9F.bmp";
  {
    std::ofstream file(folder.Path() / win32::Utf8ToWide(utf8), std::ios::binary);
    file << "BM";
  }
  folder.Write("r\xE9sum\xE9.bmp", "BM");  // written through the code page, as the test is
  for (const std::string& name : {folder.Path(utf8), folder.Path("r\xE9sum\xE9.bmp"),
                                  folder.Path("r\xC3\xA9sum\xC3\xA9.bmp")}) {
    EXPECT_TRUE(FileExists(name)) << name;
    EXPECT_EQ(ReadPictureFile(name), (std::vector<std::uint8_t>{'B', 'M'})) << name;
  }
  EXPECT_FALSE(FileExists(folder.Path("caf\xC3\xA9 \xE2\x80\x93 \xD0\x98.bmp")));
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

// The Windows program reads the file with the reader both programs share, so its values are
// the file's bytes: UTF-8 as UTF-8, ANSI text as it is, UTF-16 as UTF-8.
TEST(WindowsProfile, ValuesAreTheFilesTextInEveryEncoding) {
  const TempFolder folder;
  const struct {
    std::string Contents, Title;
  } cases[] = {
      {"Early=1\n[Settings]\nTitle=Welcome\n", "Welcome"},
      {"[Settings]\nTitle=Caf\xC3\xA9 \xE2\x80\x93 \xD0\x9F\n",
       "Caf\xC3\xA9 \xE2\x80\x93 \xD0\x9F"},
      {"\xEF\xBB\xBF[Settings]\nTitle=\xE6\x97\xA5\n", "\xE6\x97\xA5"},
      {"[Settings]\nTitle=Caf\xE9\n", "Caf\xE9"},
      {"\xFF\xFE[\0S\0]\0\n\0T\0i\0t\0l\0e\0=\0\x1F\x04\n\0"s, "\xD0\x9F"},
  };
  for (const auto& c : cases) {
    const TIniFile ini(folder.Write("discmenu.cfg", c.Contents));
    EXPECT_EQ(ini.ReadString(c.Contents.starts_with("\xFF") ? "S" : "Settings", "Title", "-"),
              c.Title)
        << c.Contents;
  }
  const TIniFile early(folder.Write("early.cfg", cases[0].Contents));
  EXPECT_EQ(early.ReadString("", "Early", "-"), "1");
  EXPECT_EQ(TIniFile(folder.Path("missing.cfg")).ReadString("Settings", "Title", "-"), "-");
  EXPECT_EQ(TIniFile(folder.MakeFolder("folder.cfg")).ReadString("Settings", "Title", "-"), "-");
}

}  // namespace
