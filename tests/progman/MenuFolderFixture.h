#pragma once
// Throwaway menu folders and what the tests read back from them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "progman/MenuStore.h"
#include "tests/support/TempFolder.h"

// The user's data, configuration and home folders inside one temporary folder.
class ThrowawayHome {
 public:
  const std::filesystem::path& Root() const { return FFolder.Path(); }
  std::filesystem::path Data() const { return Root() / "data"; }
  std::filesystem::path Config() const { return Root() / "config"; }
  std::filesystem::path Home() const { return Root() / "home"; }
  MenuFolders Folders() const;

  // Every file below the root, relative to it, sorted.
  std::vector<std::string> Files() const;

 private:
  TempFolder FFolder;
};

// The keys of a desktop entry file with their values unescaped, and the lines that are no
// first key of its one "[Desktop Entry]" group (so an injected group, key or line shows).
struct DesktopFile {
  std::map<std::string, std::string> Keys;
  std::vector<std::string> OtherLines;
};
DesktopFile ReadDesktopFile(const std::filesystem::path& Path);

std::string ReadWholeFile(const std::filesystem::path& Path);
void WriteWholeFile(const std::filesystem::path& Path, const std::string& Text);
