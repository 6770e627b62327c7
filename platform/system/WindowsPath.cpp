/*
 * Builds a path part by part from a Windows-style name, looking in the real folders as it goes. A
 * part that exists as written is kept, otherwise the folder is searched without regard to case,
 * and the spelling found is what later parts are looked up under.
 */
#include "platform/system/WindowsPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

#include "platform/system/Text.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link whose target is gone still counts as a match.
  return lstat(path.c_str(), &info) == 0;
}

// The entry of the folder whose name equals part without regard to case, if any.
std::string FindCaseless(const std::string& folder, const std::string& part) {
  // An empty folder is the start of a relative name, so the current folder is searched. Of several
  // names that differ only in case, the first that readdir gives is taken.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return {};
  while (const dirent* entry = readdir(dir.get())) {
    if (strcasecmp(entry->d_name, part.c_str()) == 0) return entry->d_name;
  }
  return {};
}

}  // namespace

std::string ResolveWindowsPath(std::string_view name) {
  const std::string text = AnsiToUtf8(name);
  std::string path;
  std::size_t start = 0;
  if (!text.empty() && (text[0] == '/' || text[0] == '\\')) {
    path = "/";
    start = 1;
  }
  bool matching = true;  // once a folder is missing, nothing below it can be matched
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("/\\", start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    start = end + 1;
    // Doubled separators, and one at the end, give empty parts.
    if (part.empty()) continue;
    const std::string folder = path;
    if (!path.empty() && path.back() != '/') path += '/';
    if (matching && !Exists(path + part)) {
      const std::string found = FindCaseless(folder, part);
      if (found.empty()) {
        matching = false;
      } else {
        part = found;
      }
    }
    path += part;
  }
  // The loop drops a separator at the end, so it is put back; "images\" stays a folder's name.
  if (!text.empty() && (text.back() == '/' || text.back() == '\\') && path.back() != '/')
    path += '/';
  return path;
}

bool FileExists(std::string_view name) {
  struct stat info;
  // stat follows links here, so a link to a missing file is no file.
  return stat(ResolveWindowsPath(name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}
