// progman as the desktop runs it: installed into a prefix, started by a private session bus
// on the first call, writing into throwaway menu folders, and read back by the freedesktop
// tools.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "launcher/ProgmanClient.h"
#include "progman/MenuEntries.h"
#include "tests/progman/MenuFolderFixture.h"
#include "tests/support/linux/PrivateBus.h"
#include "tests/support/linux/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// The base menu of a desktop: the standard places, and the merged menus of third parties.
constexpr char kApplicationsMenu[] = R"(<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu>
  <Name>Applications</Name>
  <DefaultAppDirs/>
  <DefaultDirectoryDirs/>
  <DefaultMergeDirs/>
</Menu>
)";

// Every submenu of the application menu with its launchers, one "group|item|exec" line each.
constexpr char kListMenu[] = R"(
import xdg.Menu
for menu in xdg.Menu.parse().getEntries():
    if isinstance(menu, xdg.Menu.Menu):
        for entry in menu.getEntries():
            if isinstance(entry, xdg.Menu.MenuEntry):
                print(menu.getName(), entry.DesktopEntry.getName(),
                      entry.DesktopEntry.getExec(), sep="|")
)";

const char* const kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME", "XDG_CONFIG_DIRS",
                                  "XDG_DATA_DIRS"};

std::optional<std::string> BusNameOwner(const char* name) {
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0) return std::nullopt;
  const std::unique_ptr<sd_bus, decltype(&sd_bus_close_unref)> bus(raw, sd_bus_close_unref);
  sd_bus_message* reply = nullptr;
  sd_bus_error error{};
  const int called =
      sd_bus_call_method(bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "GetNameOwner", &error, &reply, "s", name);
  sd_bus_error_free(&error);
  const char* owner = nullptr;
  std::optional<std::string> result;
  if (called >= 0 && sd_bus_message_read(reply, "s", &owner) > 0) result = owner;
  sd_bus_message_unref(reply);
  return result;
}

std::multiset<std::string> Sorted(const std::string& lines) {
  std::multiset<std::string> sorted;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) sorted.insert(line);
  return sorted;
}

std::optional<std::string> ProgmanOwner() {
  return BusNameOwner("org.discmenu.DDE.PROGMAN");
}

class ProgmanServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ProgramResult installed =
        RunProgram({DISCMENU_CMAKE, "--install", DISCMENU_BUILD_DIR, "--prefix",
                    FPrefix.Path().string(), "--component", "progman"});
    ASSERT_EQ(installed.ExitStatus, 0) << installed.Output;
    WriteWholeFile(FDesktop.Path() / "menus/applications.menu", kApplicationsMenu);
    setenv("XDG_DATA_HOME", FHome.Data().c_str(), 1);
    setenv("XDG_CONFIG_HOME", FHome.Config().c_str(), 1);
    setenv("HOME", FHome.Home().c_str(), 1);
    setenv("XDG_CONFIG_DIRS", FDesktop.Path().c_str(), 1);
    setenv("XDG_DATA_DIRS", (FDesktop.Path() / "share").c_str(), 1);
    FBus = std::make_unique<PrivateBus>((FPrefix.Path() / "share/dbus-1/services").string());
  }
  void TearDown() override {
    FBus.reset();
    for (const char* name : kVariables) unsetenv(name);
  }

  bool Install(const std::string& group, const std::string& file, const std::string& title) {
    const bool created = SendProgmanCommand(CreateGroupCommand(group));
    const bool added = SendProgmanCommand(AddItemCommand(file, title));
    return created && added;
  }

  std::string MenuListing() const {
    const ProgramResult listed = RunProgram({"/usr/bin/python3", "-c", kListMenu});
    EXPECT_EQ(listed.ExitStatus, 0) << listed.Output;
    return listed.Output;
  }

  // Every file written is one of progman's, in a menu folder, and passes
  // desktop-file-validate without an error or a warning.
  void ExpectOnlyValidMenuFiles() const {
    for (const std::string& file : FHome.Files()) {
      const fs::path path(file);
      const std::string folder = path.parent_path().string();
      EXPECT_TRUE(folder == "data/applications" || folder == "data/desktop-directories" ||
                  folder == "config/menus/applications-merged")
          << file;
      EXPECT_EQ(path.filename().string().rfind("discmenu-progman-", 0), 0u) << file;
      if (path.extension() == ".menu") continue;
      const ProgramResult validated =
          RunProgram({"desktop-file-validate", (FHome.Root() / path).string()});
      EXPECT_EQ(validated.ExitStatus, 0) << validated.Output;
      EXPECT_EQ(validated.Output.find("error:"), std::string::npos) << validated.Output;
      EXPECT_EQ(validated.Output.find("warning:"), std::string::npos) << validated.Output;
    }
  }

  TempFolder FPrefix;
  TempFolder FDesktop;
  ThrowawayHome FHome;
  std::unique_ptr<PrivateBus> FBus;
};

TEST_F(ProgmanServiceTest, AnInstallActionMakesAGroupWithItsItem) {
  EXPECT_TRUE(Install("Tools", "/bin/true --version", "Setup"));
  EXPECT_EQ(FHome.Files().size(), 3u);
  ExpectOnlyValidMenuFiles();
  EXPECT_EQ(MenuListing(), "Tools|Setup|/bin/true --version\n");
}

// Outside names never become file names, lines or keys: each is stored whole as a value or
// refused, and nothing else lands in the folders.
TEST_F(ProgmanServiceTest, HostileNamesLeaveTheFoldersClean) {
  const struct {
    std::string Name;
    std::optional<std::string> Stored;  // the name in UTF-8, nothing when refused
    std::string Listed;                 // as pyxdg shows it, which undoes no escapes
  } cases[] = {
      // Refused names first: while no group is current, their items have nowhere to go.
      {"line\nName=evil", std::nullopt, ""},
      {"line\r\nExec=evil", std::nullopt, ""},
      {"tab\there", std::nullopt, ""},
      {"ctrl\x01", std::nullopt, ""},
      {"c1\x81", std::nullopt, ""},  // Windows-1252 leaves 0x81 a control character
      {"", std::nullopt, ""},
      {"../../../evil", "../../../evil", ""},
      {"a/b\\c", "a/b\\c", "a/b\\\\c"},
      {"..", "..", ""},
      {"%f %u %k %%", "%f %u %k %%", ""},
      {"Key=Value", "Key=Value", ""},
      {"[Desktop Entry]", "[Desktop Entry]", ""},
      {"<Menu></Menu> & --> <!--", "<Menu></Menu> & --> <!--", ""},
      {" spaced ", " spaced ", "\\sspaced\\s"},
      {"Caf\xe9", "Caf\xc3\xa9", ""},
      {std::string(10000, 'x'), std::string(10000, 'x'), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Install(c.Name, "/bin/true", c.Name), c.Stored.has_value()) << c.Name.substr(0, 40);

  ExpectOnlyValidMenuFiles();
  std::set<std::string> names;
  for (const std::string& file : FHome.Files()) {
    if (fs::path(file).extension() == ".menu") continue;
    const DesktopFile entry = ReadDesktopFile(FHome.Root() / file);
    EXPECT_TRUE(entry.OtherLines.empty()) << file;
    EXPECT_EQ(entry.Keys.size(), fs::path(file).extension() == ".desktop" ? 4u : 2u) << file;
    names.insert(entry.Keys.at("Name"));
  }
  std::set<std::string> stored;
  std::string listing;
  for (const auto& c : cases) {
    if (!c.Stored) continue;
    stored.insert(*c.Stored);
    const std::string& listed = c.Listed.empty() ? *c.Stored : c.Listed;
    listing += listed + "|" + listed + "|/bin/true\n";
  }
  EXPECT_EQ(names, stored);
  EXPECT_EQ(Sorted(MenuListing()), Sorted(listing));
}

// A text that is not a command text is refused, and the same progman goes on serving.
TEST_F(ProgmanServiceTest, RefusesBadTextsAndKeepsServing) {
  ASSERT_TRUE(SendProgmanCommand("[CreateGroup(Tools)]"));
  const std::optional<std::string> owner = ProgmanOwner();
  ASSERT_TRUE(owner);
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 131 % 256);
  const std::string texts[] = {
      "[CreateGroup(Tools",
      "[CreateGroup(\"Tools)]",
      "[[[[[[[[[[",
      "]]]]",
      "[CreateGroup(" + std::string(1 << 20, 'a') + ")]",
      std::string(1 << 20, '['),
      binary,
      std::string("[CreateGroup(a)]\0[DeleteGroup(Tools)]", 38),
      "",
  };
  for (const std::string& text : texts) EXPECT_FALSE(SendProgmanCommand(text)) << text.size();
  EXPECT_EQ(ProgmanOwner(), owner);
  EXPECT_TRUE(SendProgmanCommand("[ShowGroup(Tools,1)]"));
  EXPECT_EQ(FHome.Files().size(), 2u);
}

// After ExitProgman the name is free, and the next call has the bus start progman anew.
TEST_F(ProgmanServiceTest, ExitProgmanEndsItUntilTheNextCall) {
  ASSERT_TRUE(SendProgmanCommand("[CreateGroup(Tools)]"));
  const std::optional<std::string> first = ProgmanOwner();
  ASSERT_TRUE(first);
  EXPECT_TRUE(SendProgmanCommand("[ExitProgman(1)]"));
  for (int tries = 0; tries < 1000 && ProgmanOwner(); ++tries) usleep(10'000);
  EXPECT_FALSE(ProgmanOwner());
  EXPECT_TRUE(SendProgmanCommand("[ShowGroup(Tools,1)]"));
  const std::optional<std::string> second = ProgmanOwner();
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
}

}  // namespace
