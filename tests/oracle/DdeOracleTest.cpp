// The command texts of "#Install" sent to Wine's own Program Manager through DDEML, which
// must accept them and make the group and the item; the same texts through our client on the
// session bus, whose bytes must be the ones Wine took.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "launcher/ProgmanClient.h"
#include "tests/oracle/VirtualScreen.h"
#include "tests/oracle/WineProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/linux/PrivateBus.h"
#include "tests/support/linux/TestProgman.h"

namespace {

namespace fs = std::filesystem;

struct InstallCase {
  const char* What;
  std::string Group, File, Title;
  bool ItemMade = true;  // Program Manager makes no item of a program it cannot find
};

const InstallCase kInstallCases[] = {
    {"plain", "Tools", "C:\\windows\\notepad.exe", "Setup"},
    {"blanks inside", "My Tools", "C:\\windows\\notepad.exe", "Set up now"},
    {"a program with a blank in its folder", "Disc Extras",
     "C:\\Program Files\\Common Files\\..\\..\\windows\\notepad.exe", "Editor"},
    {"Windows-1252 text", "Caf\xE9", "C:\\windows\\notepad.exe", "R\xE9sum\xE9"},
    {"a missing install section: all three empty", "", "", "", false},
};

// Where Wine's Program Manager puts an item: a shortcut in the group's folder of the user's
// start menu, its names as UTF-8 on this side.
fs::path ShortcutOf(const fs::path& prefix, const std::string& group, const std::string& title) {
  for (const auto& user : fs::directory_iterator(prefix / "drive_c/users")) {
    const fs::path programs = user.path() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs";
    if (fs::is_directory(programs)) return programs / group / (title + ".lnk");
  }
  return {};
}

std::string Utf8Of(const std::string& windows1252) {
  std::string text;
  for (const char c : windows1252) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {  // the cases use Latin-1 letters only, which Windows-1252 shares
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

TEST(DdeOracle, WinesProgramManagerTakesOurTextsAsTheBusCarriesThem) {
  const std::string probe = WineProbePath("dde_probe");
  if (probe.empty()) GTEST_SKIP() << "no Windows build or no Wine";
  const char* prefix = getenv("WINEPREFIX");
  ASSERT_NE(prefix, nullptr);
  const VirtualScreen screen;
  ASSERT_FALSE(screen.Display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", screen.Display().c_str(), 1);

  // The prefix is kept from run to run: the groups of an earlier run go first.
  for (const InstallCase& c : kInstallCases)
    if (c.ItemMade) fs::remove_all(ShortcutOf(prefix, Utf8Of(c.Group), "").parent_path());

  TempFolder folder;
  std::vector<std::string> texts, files;
  for (const InstallCase& c : kInstallCases) {
    for (const std::string& text : {CreateGroupCommand(c.Group), AddItemCommand(c.File, c.Title)}) {
      texts.push_back(text);
      files.push_back(folder.Write(std::to_string(files.size()) + ".dde", text + '\0'));
    }
  }

  // Our client, as "#Install" sends each text: the bytes the bus carried.
  {
    PrivateBus bus;
    TestProgman progman(TestProgman::Answer::Accept);
    for (const std::string& text : texts) EXPECT_TRUE(SendProgmanCommand(text)) << text;
    const auto calls = progman.Calls();
    ASSERT_EQ(calls.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::ifstream in(files[i], std::ios::binary);
      const std::vector<std::uint8_t> sent{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
      EXPECT_EQ(calls[i].Data, sent) << texts[i];
    }
  }

  // Wine's Program Manager, each text in a DDE conversation of its own as our client holds
  // them.
  const WineRun run = RunWineProbe(probe, files);
  EndWineServer();
  ASSERT_EQ(run.ExitStatus, 0) << run.Output;
  for (std::size_t k = 0; k < std::size(kInstallCases); ++k) {
    const InstallCase& c = kInstallCases[k];
    const auto answer = [&](std::size_t text) {
      return run.Output.find(WindowsPathOf(files[text]) + " accepted") != std::string::npos;
    };
    EXPECT_TRUE(answer(2 * k)) << c.What << ": " << texts[2 * k] << "\n" << run.Output;
    EXPECT_EQ(answer(2 * k + 1), c.ItemMade) << c.What << ": " << texts[2 * k + 1] << "\n"
                                             << run.Output;
    if (!c.ItemMade) continue;
    const fs::path shortcut = ShortcutOf(prefix, Utf8Of(c.Group), Utf8Of(c.Title));
    EXPECT_TRUE(fs::exists(shortcut)) << c.What << ": no shortcut " << shortcut;
  }
}

}  // namespace
