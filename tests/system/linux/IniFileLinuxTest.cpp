// Our own profile reader on Linux: UTF-16 files, and which files a lookup reads (plain files
// only, whole up to 64 MB, found the Windows way). The Windows program asks Windows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/system/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

const std::string kDefault = "<default>";

// Files saved as UTF-16 are read as Windows reads them, but their text is given as UTF-8,
// the desktop's, where Windows gives it in the ANSI code page.
const struct {
  const char* What;
  std::string File;
  std::string Section;
  std::string Key;
  std::optional<std::string> Expected;  // nullopt: the default
} kUtf16Cases[] = {
    {"UTF-16", "\xFF\xFE[\0S\0]\0\n\0A\0=\0\xE9\0\n\0"s, "S", "A", "\xC3\xA9"},
    {"UTF-16 big-endian", "\xFE\xFF\0[\0S\0]\0\n\0A\0=\0\x31"s, "S", "A", "1"},
    {"UTF-16 surrogate pair", "\xFF\xFE[\0S\0]\0\n\0A\0=\0\x3D\xD8\x00\xDE"s, "S", "A",
     "\xF0\x9F\x98\x80"},
    {"UTF-16 lone surrogate", "\xFF\xFE[\0S\0]\0\n\0A\0=\0\x3D\xD8"s, "S", "A", "\xEF\xBF\xBD"},
};

TEST(IniFile, Utf16FilesGiveUtf8Text) {
  const TempFolder folder;
  for (const auto& c : kUtf16Cases) {
    const TIniFile ini(folder.Write("discmenu.cfg", c.File));
    EXPECT_EQ(ini.ReadString(c.Section, c.Key, kDefault), c.Expected.value_or(kDefault)) << c.What;
  }
}

TEST(IniFile, UnreadableFilesAreMissing) {
  const TempFolder folder;
  folder.MakeFolder("folder.cfg");
  ASSERT_EQ(mkfifo(folder.Path("fifo.cfg").c_str(), 0600), 0);
  for (const char* name : {"missing.cfg", "folder.cfg", "fifo.cfg"}) {
    EXPECT_EQ(TIniFile(folder.Path(name)).ReadString("S", "A", kDefault), kDefault) << name;
  }
}

TEST(IniFile, FileWithoutPermissionIsMissing) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const TempFolder folder;
  const std::string path = folder.Write("discmenu.cfg", "[S]\nA=1");
  chmod(path.c_str(), 0);
  EXPECT_EQ(TIniFile(path).ReadString("S", "A", kDefault), kDefault);
}

// As Windows reads it: a key after the first megabyte counts. Of a huge file in a
// configuration's place only the first 64 MB are read.
TEST(IniFile, TheWholeFileIsReadUpTo64MB) {
  const TempFolder folder;
  const std::string path =
      folder.Write("discmenu.cfg", "[S]\nA=" + std::string(1 << 20, 'x') + "\n[T]\nB=2\n");
  EXPECT_EQ(TIniFile(path).ReadString("T", "B", kDefault), "2");

  const int descriptor = open(path.c_str(), O_WRONLY);
  ASSERT_EQ(pwrite(descriptor, "\nC=3\n", 5, 1 << 30), 5);  // sparse: a gigabyte of NULs first
  close(descriptor);
  const TIniFile huge(path);
  EXPECT_EQ(huge.ReadString("T", "B", kDefault), "2");
  EXPECT_EQ(huge.ReadString("T", "C", kDefault), kDefault);
}

TEST(IniFile, FileNameIsResolvedTheWindowsWay) {
  const TempFolder folder;
  folder.Write("Disc/DISCMENU.CFG", "[S]\nA=1");
  EXPECT_EQ(TIniFile(folder.Path("disc\\discmenu.cfg")).ReadString("S", "A", kDefault), "1");
}

}  // namespace

// Changes by another process, to the file (of the same size, its old time set back) or to a
// folder above it, are seen at the next lookup.
TEST(IniFile, ChangesByAnotherProcessAreSeen) {
  const TempFolder folder;
  const std::string path = folder.Write("disc/discmenu.cfg", "[S]\nA=1");
  const std::string old = " && touch -d @1000000000 " + path;
  ASSERT_EQ(std::system(("true" + old).c_str()), 0);
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("S", "A", kDefault), "1");
  EXPECT_EQ(ini.ReadString("S", "A", kDefault), "1");
  ASSERT_EQ(std::system(("printf '[S]\\nA=2' > " + path + old).c_str()), 0);
  EXPECT_EQ(ini.ReadString("S", "A", kDefault), "2");
  const std::string moved = folder.Path("moved");
  ASSERT_EQ(std::system(("mv " + folder.Path("disc") + " " + moved).c_str()), 0);
  EXPECT_EQ(ini.ReadString("S", "A", kDefault), kDefault);
  ASSERT_EQ(std::system(("mv " + moved + " " + folder.Path("disc")).c_str()), 0);
  EXPECT_EQ(ini.ReadString("S", "A", kDefault), "2");
}
