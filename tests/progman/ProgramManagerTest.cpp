/*
 * Runs command texts through ProgramManager::Execute and checks the outcome in the files of a
 * throwaway home. Paths are worked out through the same MenuStore and NameId, so a test can look
 * for a group or item by its name. A new group adds two files and a new item one, which is what
 * the file counts rest on. The current group lasts from one Execute call to the next, so the order
 * of the calls matters.
 */
#include "progman/ProgramManager.h"

#include <gtest/gtest.h>

#include "platform/system/linux/CodePageText.h"
#include "progman/MenuEntries.h"
#include "tests/progman/MenuFolderFixture.h"

namespace {

namespace fs = std::filesystem;

// gtest makes a new fixture for each test, so every test starts with empty folders and no current
// group.
class ProgramManagerTest : public ::testing::Test {
 protected:
  // The tests count on NameId giving the same id to names that differ only in case, such as Tools
  // and TOOLS.
  std::string GroupFile(const std::string& group) const {
    return FStore.DirectoryEntryPath(NameId(group));
  }
  std::string ItemFile(const std::string& group, const std::string& item) const {
    return FStore.ItemEntryPath(NameId(group), NameId(item));
  }
  std::string ItemName(const std::string& group, const std::string& item) const {
    // A missing file or key gives an empty string here, so the comparison fails instead of
    // throwing.
    return ReadDesktopFile(ItemFile(group, item)).Keys["Name"];
  }
  std::string ItemExec(const std::string& group, const std::string& item) const {
    return ReadDesktopFile(ItemFile(group, item)).Keys["Exec"];
  }

  // The order of these three matters: the store is built from the home's folders and the manager
  // from the store, and members are initialized as declared.
  ThrowawayHome FHome;
  MenuStore FStore{FHome.Folders()};
  ProgramManager FManager{FStore};
};

TEST_F(ProgramManagerTest, AddItemGoesToTheGroupLastCreatedOrShown) {
  EXPECT_TRUE(FManager.Execute("[CreateGroup(A)][CreateGroup(B)][AddItem(/bin/true,One)]"));
  EXPECT_TRUE(FManager.Execute("[ShowGroup(a,1)][AddItem(/bin/true,Two)]"));
  EXPECT_TRUE(fs::exists(ItemFile("B", "One")));
  EXPECT_TRUE(fs::exists(ItemFile("A", "Two")));
  // Two groups of two files and two items make six.
  EXPECT_EQ(FHome.Files().size(), 6u);
}

// Names that are not UTF-8 are text of the user's code page: a group and an item sent in
// Windows-1251 from a Russian session are the ones of the same words in UTF-8.
TEST_F(ProgramManagerTest, NamesInTheUsersCodePageAreTheirWords) {
  UseAnsiCodePageOf("ru_RU.UTF-8");
  EXPECT_TRUE(FManager.Execute("[CreateGroup(\xCF\xF0\xE8)][AddItem(/bin/true,\xC4\xE0)]"));
  EXPECT_EQ(ItemName("\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\x94\xD0\xB0"), "\xD0\x94\xD0\xB0");
  EXPECT_TRUE(FManager.Execute(
      "[ShowGroup(\xD0\x9F\xD1\x80\xD0\xB8,1)][AddItem(/bin/false,\xD0\x94\xD0\xB0)]"));
  EXPECT_EQ(FHome.Files().size(), 3u);  // the same group and the same item, replaced
  // The code page outlives the fixture, so it is put back for later tests. The checks above are
  // EXPECT, which lets a failed one still reach this line.
  UseAnsiCodePageOf("C");
}

TEST_F(ProgramManagerTest, AddItemWithoutACurrentGroupIsRefused) {
  EXPECT_FALSE(FManager.Execute("[AddItem(/bin/true,One)]"));
  EXPECT_TRUE(FHome.Files().empty());
}

// A group made before stays as it was and becomes the current group.
TEST_F(ProgramManagerTest, CreatingAnExistingGroupKeepsIt) {
  EXPECT_TRUE(FManager.Execute("[CreateGroup(Tools)][AddItem(/bin/true,One)]"));
  // TOOLS finds the group Tools and makes it current again, so Two goes there and not into Other.
  EXPECT_TRUE(FManager.Execute("[CreateGroup(Other)][CreateGroup(TOOLS)][AddItem(/bin/true,Two)]"));
  EXPECT_EQ(ReadDesktopFile(GroupFile("Tools")).Keys["Name"], "Tools");
  EXPECT_TRUE(fs::exists(ItemFile("Tools", "One")));
  EXPECT_TRUE(fs::exists(ItemFile("Tools", "Two")));
}

TEST_F(ProgramManagerTest, AnItemOfTheSameNameIsReplaced) {
  EXPECT_TRUE(FManager.Execute("[CreateGroup(G)][AddItem(/bin/true,Setup)]"));
  EXPECT_TRUE(FManager.Execute("[AddItem(\"/bin/true -x\",SETUP)]"));
  EXPECT_EQ(ItemName("G", "Setup"), "SETUP");
  EXPECT_EQ(ItemExec("G", "Setup"), "/bin/true -x");
  // Two files for the group and one for the item: a second item would make four.
  EXPECT_EQ(FHome.Files().size(), 3u);
}

// The name is the last part of the path as it was sent, not as it is on disk, so \BIN\TRUE gives
// TRUE. The ending .exe is dropped.
TEST_F(ProgramManagerTest, AnItemWithoutANameIsNamedAfterItsProgram) {
  EXPECT_TRUE(FManager.Execute("[CreateGroup(G)][AddItem(\\BIN\\TRUE)][AddItem(setup.exe)]"));
  EXPECT_EQ(ItemName("G", "true"), "TRUE");
  EXPECT_EQ(ItemName("G", "setup"), "setup");
}

// The working folder is the seventh argument, after four empty ones. The bare name true is looked
// up in it, hence /bin/true.
TEST_F(ProgramManagerTest, TheWorkingFolderBecomesThePath) {
  EXPECT_TRUE(FManager.Execute("[CreateGroup(G)][AddItem(true,T,,,,,\\BIN)]"));
  const DesktopFile item = ReadDesktopFile(ItemFile("G", "T"));
  EXPECT_EQ(item.Keys.at("Exec"), "/bin/true");
  EXPECT_EQ(item.Keys.at("Path"), "/bin");
}

// The text is checked whole before anything is done; then commands run in order until the
// first that fails.
TEST_F(ProgramManagerTest, RunsCommandsInOrderUntilOneFails) {
  // An unknown command, or a wrong number of arguments as in the next line, is caught before
  // CreateGroup runs, so no file appears.
  EXPECT_FALSE(FManager.Execute("[CreateGroup(A)][Frobnicate(x)]"));
  EXPECT_FALSE(FManager.Execute("[CreateGroup(A)][DeleteItem(x,y)]"));
  EXPECT_TRUE(FHome.Files().empty());
  // This text passes the check and fails while running: A is already made and stays, and AddItem
  // is not reached.
  EXPECT_FALSE(FManager.Execute("[CreateGroup(A)][ShowGroup(Missing,1)][AddItem(/bin/true,X)]"));
  EXPECT_TRUE(fs::exists(GroupFile("A")));
  EXPECT_FALSE(fs::exists(ItemFile("A", "X")));
}

// The rows share one manager and build on each other, so their order matters. Creating P moves the
// current group away, and ShowGroup(G,8) brings it back to G before ReplaceItem(I). That command
// removes I, which is why DeleteItem(I) then fails. For the second argument of ShowGroup, 8 is
// accepted while 0 and 9 are refused.
TEST_F(ProgramManagerTest, CommandsAnswerAsProgramManagerWould) {
  ASSERT_TRUE(FManager.Execute("[CreateGroup(G)][AddItem(/bin/true,I)]"));
  const struct {
    const char* Text;
    bool Accepted;
  } cases[] = {
      {"[createGROUP(G)]", true},
      {"[CreateGroup(\"\")]", false},
      {"[CreateGroup()]", false},
      {"[CreateGroup(P,0)]", true},
      {"[CreateGroup(P,C:\\WINDOWS\\P.GRP)]", true},
      {"[CreateGroup(Common,1)]", false},
      {"[ShowGroup(G)]", false},
      {"[ShowGroup(G,0)]", false},
      {"[ShowGroup(G,9)]", false},
      {"[ShowGroup(G,8)]", true},
      {"[ShowGroup(G,1,1)]", false},
      {"[ShowGroup(Missing,1)]", false},
      {"[Reload]", true},
      {"[Reload(G)]", true},
      {"[Reload(Missing)]", false},
      {"[AddItem()]", false},
      {"[AddItem(a,b,c,d,e,f,g,h,i,j,k)]", false},
      {"[DeleteItem(Missing)]", false},
      {"[ReplaceItem(I)]", true},
      {"[DeleteItem(I)]", false},
      {"[DeleteGroup(Missing)]", false},
      {"[DeleteGroup(G,1)]", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FManager.Execute(c.Text), c.Accepted) << c.Text;
  EXPECT_FALSE(FManager.ExitRequested());
  // The command just sets what ExitRequested reports; the manager itself goes on existing.
  EXPECT_TRUE(FManager.Execute("[ExitProgman(1)]"));
  EXPECT_TRUE(FManager.ExitRequested());
}

TEST_F(ProgramManagerTest, DeleteGroupRemovesItWithItsItemsOnly) {
  ASSERT_TRUE(FManager.Execute("[CreateGroup(Keep)][AddItem(/bin/true,K)]"));
  ASSERT_TRUE(FManager.Execute("[CreateGroup(Gone)][AddItem(/bin/true,A)][AddItem(/bin/true,B)]"));
  EXPECT_TRUE(FManager.Execute("[DeleteGroup(GONE)]"));
  // What is left is the two files of Keep and its item K.
  EXPECT_EQ(FHome.Files().size(), 3u);
  EXPECT_TRUE(fs::exists(ItemFile("Keep", "K")));
  EXPECT_FALSE(FManager.Execute("[AddItem(/bin/true,C)]"));  // the current group is gone
}

// A file that progman did not write is neither replaced nor removed, and a name that
// clashes with one makes the command fail.
TEST_F(ProgramManagerTest, NeverTouchesAFileItDidNotWrite) {
  const std::string foreign = "[Desktop Entry]\nType=Directory\nName=Mine\n";
  // Written at the very path that progman would use for a group named Mine, which forces the
  // clash.
  WriteWholeFile(GroupFile("Mine"), foreign);
  EXPECT_FALSE(FManager.Execute("[CreateGroup(Mine)]"));
  EXPECT_FALSE(FManager.Execute("[DeleteGroup(Mine)]"));
  EXPECT_EQ(ReadWholeFile(GroupFile("Mine")), foreign);

  ASSERT_TRUE(FManager.Execute("[CreateGroup(G)]"));
  WriteWholeFile(ItemFile("G", "Setup"), foreign);
  EXPECT_FALSE(FManager.Execute("[AddItem(/bin/true,Setup)]"));
  EXPECT_FALSE(FManager.Execute("[DeleteItem(Setup)]"));
  // Deleting the group succeeds even with a foreign item file under its id; that file is left
  // behind.
  EXPECT_TRUE(FManager.Execute("[DeleteGroup(G)]"));
  EXPECT_EQ(ReadWholeFile(ItemFile("G", "Setup")), foreign);
  // The two foreign files remain, and both files of G are gone.
  EXPECT_EQ(FHome.Files().size(), 2u);
}

}  // namespace
