#include "author/Programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "author/ProgramFiles.h"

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

// The first of the places that holds a program Fit takes; else the first that holds one.
std::string Find(const std::string& Given, const std::string& Name, const std::string& Built,
                 bool (*Fit)(const std::string&)) {
  if (!Given.empty()) return IsFile(Given) ? Given : std::string();
  std::string first;
  for (const std::string& place :
       {ToolFolder() + "../lib/discmenu/" + Name, ToolFolder() + Name, Built}) {
    if (!IsFile(place)) continue;
    const std::string path = std::filesystem::path(place).lexically_normal().string();
    if (Fit(path)) return path;
    if (first.empty()) first = path;
  }
  return first;
}

// `make install` puts the development build beside the tool: the portable one of make dist
// is still the one to take.
bool Portable(const std::string& Path) {
  return BeyondPortable(ReadLinuxNeeds(Path)).empty();
}
bool Any(const std::string&) {
  return true;
}

}  // namespace

std::string DistFolder() {
  return DISCMENU_DIST_FOLDER;
}

std::string FindLinuxProgram(const std::string& Given) {
  return Find(Given, "discmenu", DistFolder() + "/discmenu", Portable);
}

std::string FindWindowsProgram(const std::string& Given) {
  return Find(Given, "discmenu.exe", DISCMENU_BUILT_WINDOWS_PROGRAM, Any);
}
