/*
 * Checks how paths written for Windows find files on a case-sensitive file system. Each test gets
 * its own temporary folder, filled by SetUp, and compares the resolved path with the spelling on
 * disk. The last test asks FileExists about names written the same loose way. Names that are not
 * UTF-8 depend on the ANSI code page set for the whole process, so a test that changes it has to
 * put "C" back.
 */
#include "platform/system/WindowsPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system/linux/CodePageText.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class WindowsPath : public testing::Test {
 protected:
  void SetUp() override {
    FFolder.Write("IMAGES/Banner.BMP", "b");
    FFolder.Write("Dup", "upper");
    // Differs from the file above only in case, so the temporary folder must be on a file system
    // that keeps both.
    FFolder.Write("dup", "lower");
    FFolder.Write("caf\xC3\xA9.wav", "utf-8 name");
    FFolder.Write("d\xE9mo/x", "Latin-1 name");
  }
  std::string Resolve(const std::string& name) const {
    // The name is appended as plain text, so its backslashes, odd bytes and NULs reach the
    // resolver untouched.
    return ResolveWindowsPath(FFolder.Path("") + name);
  }
  TempFolder FFolder;
};

TEST_F(WindowsPath, ResolvesFolderByFolder) {
  const std::string banner = FFolder.Path("IMAGES/Banner.BMP");
  EXPECT_EQ(Resolve("IMAGES/Banner.BMP"), banner);
  EXPECT_EQ(Resolve("images\\banner.bmp"), banner);
  // Two backslashes in a row count as one separator.
  EXPECT_EQ(Resolve("Images\\\\BANNER.bmp"), banner);
  EXPECT_EQ(ResolveWindowsPath(Backslashed(FFolder.Path("images/banner.bmp"))), banner);
  EXPECT_EQ(Resolve("images\\"), FFolder.Path("IMAGES/"));
}

TEST_F(WindowsPath, KeepsWhatMatchesNothingAsWritten) {
  EXPECT_EQ(Resolve("images\\new.bmp"), FFolder.Path("IMAGES/new.bmp"));
  // No "sounds" folder exists, so what follows it keeps its own case and only the separators
  // change.
  EXPECT_EQ(Resolve("sounds\\images\\banner.bmp"), FFolder.Path("sounds/images/banner.bmp"));
  EXPECT_EQ(Resolve("Dup\\x"), FFolder.Path("Dup/x"));
  EXPECT_EQ(ResolveWindowsPath(""), "");
}

TEST_F(WindowsPath, PrefersTheExactNameThenTheFirstInByteOrder) {
  EXPECT_EQ(Resolve("dup"), FFolder.Path("dup"));
  EXPECT_EQ(Resolve("Dup"), FFolder.Path("Dup"));
  // Both files match, and "D" (0x44) sorts before "d" (0x64).
  EXPECT_EQ(Resolve("DUP"), FFolder.Path("Dup"));
}

TEST_F(WindowsPath, ConvertsWindows1252NamesButFindsFilesNamedInOtherBytes) {
  EXPECT_EQ(Resolve("caf\xE9.WAV"), FFolder.Path("caf\xC3\xA9.wav"));
  // No folder has the UTF-8 form of this name, so the one whose name holds the raw byte 0xE9 is
  // found.
  EXPECT_EQ(Resolve("d\xE9mo\\X"), FFolder.Path("d\xE9mo/x"));
}

// A folder named in UTF-8, as the program's folder is, and a name in the user's code page,
// 932's with 0x5C as the second byte of its characters.
TEST_F(WindowsPath, FindsAnsiNamesInAUtf8Folder) {
  FFolder.Write("K\xC3\xA4se/\xE3\x82\xBD/\xE8\xA1\xA8.bmp", "utf-8 names");
  UseAnsiCodePageOf("ja_JP.UTF-8");
  // 83 5C is ソ and 95 5C is 表; splitting at every 0x5C would cut both characters in half.
  EXPECT_EQ(Resolve("k\xC3\xA4se\\\x83\x5C\\\x95\x5C.BMP"),
            FFolder.Path("K\xC3\xA4se/\xE3\x82\xBD/\xE8\xA1\xA8.bmp"));
  UseAnsiCodePageOf("C");
}

TEST_F(WindowsPath, EndsAtNul) {
  // The s suffix keeps the text after the NUL in the string; a plain literal would end there.
  EXPECT_EQ(Resolve("dup\0\\junk"s), FFolder.Path("dup"));
}

TEST_F(WindowsPath, FileExistsForFilesOnly) {
  // A link counts as what it leads to: "link" reaches a file, while "dangling" reaches nothing.
  ASSERT_EQ(symlink("Dup", FFolder.Path("link").c_str()), 0);
  ASSERT_EQ(symlink("gone", FFolder.Path("dangling").c_str()), 0);
  for (const std::string& name : {"images\\BANNER.bmp"s, "DUP"s, "link"s, "Dup\0x"s}) {
    EXPECT_TRUE(FileExists(FFolder.Path("") + name)) << name;
  }
  for (const char* name : {"images", "images\\", "missing", "dangling", "Dup\\x"}) {
    EXPECT_FALSE(FileExists(FFolder.Path("") + name)) << name;
  }
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
