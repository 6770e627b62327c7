// The configuration's table holds exactly the keys the menu reads, each in a section of its
// kind, so that the author's tool, which knows the keys by the table, knows every one.
#include "launcher/ConfigWords.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "launcher/Actions.h"
#include "launcher/DatedLookups.h"
#include "launcher/MainWindow.h"
#include "platform/backend/headless/Headless.h"
#include "platform/forms/Application.h"
#include "platform/system/ModulePath.h"
#include "platform/system/TextCase.h"
#include "tests/graphics/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/linux/PrivateBus.h"

namespace {

TSectionKind KindOf(const std::string& Section) {
  if (SameText(Section, kSettingsSection)) return TSectionKind::Settings;
  if (Section.rfind(kButtonSectionPrefix, 0) == 0) return TSectionKind::Button;
  return TSectionKind::Install;
}

std::string Bitmap() {
  BmpLayout layout;
  layout.width = 4;
  layout.height = 4;
  layout.bits = SolidBgrRows(4, 4, 0x336699);
  const auto bytes = BuildBmp(layout);
  return {bytes.begin(), bytes.end()};
}

TEST(ConfigWords, TheMenuReadsExactlyTheKeysOfTheTable) {
  TempFolder disc;
  disc.Write("b.bmp", Bitmap());
  disc.Write(kConfigName,
             "[Settings]\nGraphic=b.bmp\n[Button1]\nGraphic=b.bmp\nOpen=#Install Setup\n");
  SetModuleFileName(disc.Path("discmenu"));
  backend::headless::Instance().Reset();
  std::map<TSectionKind, std::set<std::string>> read;
  LookupObserver() = [&](const std::string& Section, const std::string& Key) {
    read[KindOf(Section)].insert(Key);
  };
  Application.CreateForm(MainWindow);  // the whole window, up to the buttons' end
  {
    PrivateBus nobodyServing;  // the install is asked for, and nobody answers
    PerformAction("#Install Setup");
  }
  LookupObserver() = nullptr;
  delete MainWindow;
  MainWindow = nullptr;
  SetModuleFileName("");

  std::map<TSectionKind, std::set<std::string>> table;
  for (const TConfigKey& key : kConfigKeys) table[key.Section].insert(key.Name);
  EXPECT_EQ(read[TSectionKind::Settings], table[TSectionKind::Settings]);
  EXPECT_EQ(read[TSectionKind::Button], table[TSectionKind::Button]);
  EXPECT_EQ(read[TSectionKind::Install], table[TSectionKind::Install]);
}

}  // namespace
