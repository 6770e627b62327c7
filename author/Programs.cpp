#include "author/Programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

bool IsFile(const std::string& Path) {
  struct stat info;
  return !Path.empty() && stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of discmenu-author's own file, ending in "/".
std::string ToolFolder() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

std::string Find(const std::string& Given, const std::string& Name, const std::string& Built) {
  if (!Given.empty()) return IsFile(Given) ? Given : std::string();
  for (const std::string& installed :
       {ToolFolder() + Name, ToolFolder() + "../lib/discmenu/" + Name})
    if (IsFile(installed)) return std::filesystem::path(installed).lexically_normal().string();
  return IsFile(Built) ? Built : std::string();
}

}  // namespace

std::string DistFolder() {
  return DISCMENU_DIST_FOLDER;
}

std::string FindLinuxProgram(const std::string& Given) {
  return Find(Given, "discmenu", DistFolder() + "/discmenu");
}

std::string FindWindowsProgram(const std::string& Given) {
  return Find(Given, "discmenu.exe", DISCMENU_BUILT_WINDOWS_PROGRAM);
}
