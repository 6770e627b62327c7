/*
 * Maps group and item identifiers to paths in the user's menu folders, and checks, writes and
 * removes the files there. The store keeps no list of groups or items, so what exists is read from
 * the disc at each call. Writes and removals go through the own-file functions, where the mark
 * decides whether an existing file may be changed.
 */
#include "progman/MenuStore.h"

#include <dirent.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "progman/MenuEntries.h"
#include "progman/OwnFiles.h"

namespace {

// The variable's value when it is an absolute path; the base directory rules ignore others.
std::string AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) names.emplace_back(entry->d_name);
  return names;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::optional<MenuFolders> UserMenuFolders() {
  const std::string home = AbsoluteFromEnvironment("HOME");
  std::string data = AbsoluteFromEnvironment("XDG_DATA_HOME");
  std::string config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  // A relative XDG_DATA_HOME came back empty and so falls back too: with HOME=/home/u the data
  // folder is /home/u/.local/share. HOME is not needed when both variables are usable.
  if (data.empty() && !home.empty()) data = home + "/.local/share";
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (data.empty() || config.empty()) return std::nullopt;
  return MenuFolders{data + "/applications", data + "/desktop-directories",
                     config + "/menus/applications-merged"};
}

std::string MenuStore::DirectoryEntryPath(const std::string& GroupId) const {
  return FFolders.DesktopDirectories + "/" + GroupFileStem(GroupId) + ".directory";
}

std::string MenuStore::MenuFilePath(const std::string& GroupId) const {
  return FFolders.MergedMenus + "/" + GroupFileStem(GroupId) + ".menu";
}

std::string MenuStore::ItemEntryPath(const std::string& GroupId, const std::string& ItemId) const {
  return FFolders.Applications + "/" + GroupFileStem(GroupId) + "-" + ItemId + ".desktop";
}

// A group with only one of its files counts as absent, so CreateGroup writes both again.
bool MenuStore::HasGroup(const std::string& GroupId) const {
  return IsOwnFile(DirectoryEntryPath(GroupId), DesktopMark(GroupId)) &&
         IsOwnFile(MenuFilePath(GroupId), MenuMark(GroupId));
}

bool MenuStore::WriteGroup(const std::string& GroupId, const std::string& DirectoryText) {
  return WriteOwnFile(DirectoryEntryPath(GroupId), DirectoryText) &&
         WriteOwnFile(MenuFilePath(GroupId), MenuFileText(GroupId));
}

bool MenuStore::RemoveGroup(const std::string& GroupId) {
  // Both results are kept in variables, since joining the calls with || would skip the directory
  // entry once the menu file was removed. The menu file goes first, so that the submenu does not
  // outlive its name.
  const bool hadMenu = RemoveOwnFile(MenuFilePath(GroupId), MenuMark(GroupId));
  const std::string itemPrefix = GroupFileStem(GroupId) + "-";
  // The names are all read before the first removal, so these removals do not change the folder
  // while it is being listed.
  for (const std::string& name : FileNames(FFolders.Applications)) {
    if (StartsWith(name, itemPrefix) && EndsWith(name, ".desktop"))
      RemoveOwnFile(FFolders.Applications + "/" + name, DesktopMark(GroupId));
  }
  const bool hadDirectory = RemoveOwnFile(DirectoryEntryPath(GroupId), DesktopMark(GroupId));
  return hadMenu || hadDirectory;
}

bool MenuStore::WriteItem(const std::string& GroupId, const std::string& ItemId,
                          const std::string& Text) {
  return WriteOwnFile(ItemEntryPath(GroupId, ItemId), Text);
}

bool MenuStore::RemoveItem(const std::string& GroupId, const std::string& ItemId) {
  return RemoveOwnFile(ItemEntryPath(GroupId, ItemId), DesktopMark(GroupId));
}
