// Our own profile reader on Linux: the lines whose reading Windows' documentation leaves open,
// and which files a lookup reads (plain files only, the first MiB of them, found the Windows
// way). The Windows program asks Windows for these.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/system/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

const std::string kDefault = "<default>";

const struct {
  const char* What;
  std::string File;
  std::string Section;
  std::string Key;
  std::optional<std::string> Expected;  // nullopt: the default
} kOpenCases[] = {
    {"only spaces and tabs are blanks", "[S]\nTitle=\vx", "S", "Title", "\vx"},
    {"line without = is ignored", "[S]\nTitle\nTitle=x", "S", "Title", "x"},
    {"no section for lines before the first", "A=1\n[S]\n", "", "A", std::nullopt},
    {"missing ] starts no readable section", "[S]\nA=1\n[T\nB=2", "S", "B", std::nullopt},
    {"empty section name", "[]\nA=1", "", "A", "1"},
};

TEST(IniFile, LinesWindowsLeavesOpen) {
  const TempFolder folder;
  for (const auto& c : kOpenCases) {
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

TEST(IniFile, HugeFileIsReadOnlyAsFarAsItsFirstMiB) {
  const TempFolder folder;
  const std::string path = folder.Write("discmenu.cfg", "[S]\nA=1\n");
  const int descriptor = open(path.c_str(), O_WRONLY);
  ASSERT_EQ(pwrite(descriptor, "\nB=2\n", 5, 1 << 30), 5);  // sparse: a gigabyte of NULs first
  close(descriptor);
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("S", "A", kDefault), "1");
  EXPECT_EQ(ini.ReadString("S", "B", kDefault), kDefault);
}

TEST(IniFile, FileNameIsResolvedTheWindowsWay) {
  const TempFolder folder;
  folder.Write("Disc/DISCMENU.CFG", "[S]\nA=1");
  EXPECT_EQ(TIniFile(folder.Path("disc\\discmenu.cfg")).ReadString("S", "A", kDefault), "1");
}

}  // namespace
