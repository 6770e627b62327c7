/*
 * Builds a small tree of programs, scripts and documents, then checks what ResolveItemLaunch makes
 * of command lines that name them. An expected Exec without a value means the line must be
 * refused. Paths come in Unix and Windows spelling, and the results must carry the names as they
 * are on disk.
 */
#include "progman/ItemLauncher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text, bool executable) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
  // Set after the temporary stream has closed the file, and by chmod so that the umask has no say
  // in the mode.
  chmod(path.c_str(), executable ? 0755 : 0644);
}

// Swaps the separators and adds no drive, so /tmp/x becomes \tmp\x.
std::string Windows(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

class ItemLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(FFolder.Path() / "bin");
    // A real native program under a mixed-case name, so that finding it as BIN\tool shows that
    // case is ignored.
    fs::copy_file("/bin/true", FFolder.Path() / "bin/Tool");
    WriteFile(FFolder.Path() / "bin/script.sh", "#!/bin/sh\n", true);
    WriteFile(FFolder.Path() / "bin/plain.sh", "#!/bin/sh\n", false);
    WriteFile(FFolder.Path() / "docs/Read Me.txt", "hello\n", false);
    // Has the execute bit, yet the table expects xdg-open for it: the bit alone does not make a
    // file run directly.
    WriteFile(FFolder.Path() / "Setup.EXE", "MZ", true);
  }
  std::string Root() const { return FFolder.Path().string(); }

  TempFolder FFolder;
};

TEST_F(ItemLauncherTest, RunsNativeProgramsAndOpensEverythingElse) {
  const std::string root = Root();
  const struct {
    std::string CommandLine, WorkingFolder;
    std::optional<std::string> Exec;
    std::string ResolvedFolder;
  } cases[] = {
      {root + "/bin/Tool -a \"b c\" 50%", "", root + "/bin/Tool -a \"b c\" 50%%", ""},
      {Windows(root) + "\\BIN\\tool", "", root + "/bin/Tool", ""},
      {root + "/bin/script.sh x", "", root + "/bin/script.sh x", ""},
      {root + "/bin/plain.sh", "", "xdg-open " + root + "/bin/plain.sh", ""},
      {"\"" + root + "/docs/read me.TXT\"", "", "xdg-open \"" + root + "/docs/Read Me.txt\"", ""},
      {root + "/Setup.EXE", "", "xdg-open " + root + "/Setup.EXE", ""},
      {root + "/docs", "", "xdg-open " + root + "/docs", ""},
      {"tool", Windows(root) + "\\BIN", root + "/bin/Tool", root + "/bin"},
      {"setup.exe", "", "setup.exe", ""},
      {"gedit %f", "", "gedit %%f", ""},
      {"missing -x", root, "missing -x", root},
      // A handler takes no arguments; a name with a folder must name a file; drives and
      // relative working folders mean nothing here.
      {root + "/Setup.EXE /s", "", std::nullopt, ""},
      {"sub\\missing.exe", root, std::nullopt, ""},
      {root + "/missing/prog", "", std::nullopt, ""},
      {"C:\\setup.exe", "", std::nullopt, ""},
      {"tool", "relative\\dir", std::nullopt, ""},
      {"tool", "D:\\dir", std::nullopt, ""},
      {"", "", std::nullopt, ""},
      {"\"\" x", "", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const std::optional<ItemLaunch> launch = ResolveItemLaunch(c.CommandLine, c.WorkingFolder);
    // Stops the test on a mismatch, so *c.Exec below has a value whenever launch does.
    ASSERT_EQ(launch.has_value(), c.Exec.has_value()) << c.CommandLine;
    if (!launch) continue;
    EXPECT_EQ(launch->Exec, *c.Exec) << c.CommandLine;
    EXPECT_EQ(launch->WorkingFolder, c.ResolvedFolder) << c.CommandLine;
  }
}

}  // namespace
