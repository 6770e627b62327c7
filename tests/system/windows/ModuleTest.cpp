// The program's own file and folder, from GetModuleFileNameA, and folder parts of paths
// with Windows' separators.
#include <gtest/gtest.h>

#include "launcher/ProgramFolder.h"
#include "platform/system/ModulePath.h"
#include "platform/system/WindowsPath.h"

namespace {

TEST(Module, TheProgramFolderHoldsTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder[1], ':') << folder;  // a full path, with its drive
  EXPECT_EQ(folder.back(), '\\') << folder;
  EXPECT_TRUE(FileExists(folder + "test_system.exe")) << folder;
  EXPECT_EQ(ModuleFileName(), folder + "test_system.exe");
}

TEST(Module, TheFolderEndsAtTheLastSeparatorOrTheDrive) {
  const struct {
    std::string Path, Folder;
  } cases[] = {
      {"C:\\disc\\discmenu.exe", "C:\\disc\\"},
      {"C:/disc/discmenu.exe", "C:/disc/"},
      {"D:discmenu.exe", "D:"},
      {"\\\\server\\share\\discmenu.exe", "\\\\server\\share\\"},
      {"discmenu.exe", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractFilePath(c.Path), c.Folder) << c.Path;
}

}  // namespace
