#pragma once
// The files that make a Program Manager group a submenu of the desktop's application menu
// (freedesktop Desktop Menu and Desktop Entry formats): per group a directory entry with its
// name and a menu file merged into the application menu, which takes in every item that
// carries the group's category; per item a desktop entry. Names from outside never become
// file names: files are named by identifiers derived from the names.
#include <optional>
#include <string>
#include <string_view>

#include "progman/ItemLauncher.h"

// 32 hexadecimal digits that identify a group or item name. Names are compared without
// regard to case for the letters A to Z, after conversion to UTF-8.
std::string NameId(std::string_view Name);

// "discmenu-progman-<group id>": the stem of the group's own files and its items' files.
std::string GroupFileStem(const std::string& GroupId);

// The first lines by which a group's desktop entries and its menu file are known as ours.
std::string DesktopMark(const std::string& GroupId);
std::string MenuMark(const std::string& GroupId);

// Nothing when the name cannot be stored (empty, not text, or holding a control character).
std::optional<std::string> DirectoryEntryText(const std::string& GroupId, std::string_view Name);
std::string MenuFileText(const std::string& GroupId);
std::optional<std::string> ItemEntryText(const std::string& GroupId, std::string_view Title,
                                         const ItemLaunch& Launch);
