// ShellExecuteA through the shell: its own result codes for what it cannot open.
#include <gtest/gtest.h>

#include "platform/system/Shell.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::intptr_t kFileNotFound = 2;

TEST(WindowsShell, AMissingFileIsNotFound) {
  const TempFolder folder;
  EXPECT_EQ(ShellExecuteA(0, nullptr, folder.Path("missing.txt").c_str(), nullptr, nullptr,
                          SW_SHOWNORMAL),
            kFileNotFound);
}

}  // namespace
