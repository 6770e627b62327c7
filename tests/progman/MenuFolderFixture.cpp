/*
 * Gives tests the paths of a throwaway home and reads desktop entry files back strictly.
 * ReadDesktopFile takes its text from ReadWholeFile and undoes the escapes with Unescape, so tests
 * compare values as they were before escaping.
 */
#include "tests/progman/MenuFolderFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Unescape(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    // Steps over both characters, so the second backslash of a pair cannot start another escape:
    // a\\sb gives a\sb. A backslash at the very end is kept.
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return text;
}

}  // namespace

MenuFolders ThrowawayHome::Folders() const {
  return {(Data() / "applications").string(), (Data() / "desktop-directories").string(),
          (Config() / "menus/applications-merged").string()};
}

std::vector<std::string> ThrowawayHome::Files() const {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(Root())) {
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), Root()).string());
  }
  // Directory iteration has no fixed order.
  std::sort(files.begin(), files.end());
  return files;
}

DesktopFile ReadDesktopFile(const fs::path& Path) {
  DesktopFile file;
  std::istringstream lines(ReadWholeFile(Path));
  bool inGroup = false;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    // An equals sign was found, so the line is not empty and line[0] exists.
    const bool isKey = inGroup && equals != std::string::npos && line[0] != '#' && line[0] != '[';
    // A repeated key fails this test and lands in OtherLines, as does a second group header; the
    // first value stays.
    if (isKey && !file.Keys.count(line.substr(0, equals))) {
      file.Keys[line.substr(0, equals)] = Unescape(line.substr(equals + 1));
    } else if (!inGroup && line == "[Desktop Entry]") {
      inGroup = true;
    } else if (line.empty() || line[0] != '#') {
      file.OtherLines.push_back(line);
    }
  }
  return file;
}

// A file that cannot be opened reads as an empty string, so ReadDesktopFile then finds no keys.
std::string ReadWholeFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Text;
}
