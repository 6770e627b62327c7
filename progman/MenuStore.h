#pragma once
// Where a user's groups and items live: the menu folders under XDG_DATA_HOME and
// XDG_CONFIG_HOME, and the files of each group and item in them.
#include <optional>
#include <string>

struct MenuFolders {
  std::string Applications;        // desktop entries of the items
  std::string DesktopDirectories;  // directory entries of the groups
  std::string MergedMenus;         // menu files merged into the application menu
};

// From XDG_DATA_HOME and XDG_CONFIG_HOME, or their defaults below HOME; nothing when no
// absolute folder can be had.
std::optional<MenuFolders> UserMenuFolders();

class MenuStore {
 public:
  explicit MenuStore(MenuFolders Folders) : FFolders(std::move(Folders)) {}

  const MenuFolders& Folders() const { return FFolders; }
  std::string DirectoryEntryPath(const std::string& GroupId) const;
  std::string MenuFilePath(const std::string& GroupId) const;
  std::string ItemEntryPath(const std::string& GroupId, const std::string& ItemId) const;

  // Both files of the group are present and ours.
  bool HasGroup(const std::string& GroupId) const;
  // Writes the directory entry first, so that the menu never shows without its name.
  bool WriteGroup(const std::string& GroupId, const std::string& DirectoryText);
  // Removes the menu file, the group's items and its directory entry; false when the group
  // had none of its files.
  bool RemoveGroup(const std::string& GroupId);

  bool WriteItem(const std::string& GroupId, const std::string& ItemId, const std::string& Text);
  bool RemoveItem(const std::string& GroupId, const std::string& ItemId);

 private:
  MenuFolders FFolders;
};
