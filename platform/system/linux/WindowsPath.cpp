#include "platform/system/WindowsPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/system/Text.h"
#include "platform/system/linux/FoundFile.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of the folder that equals one of the spellings without regard to case; of
// several, the first in byte order, so that the choice does not depend on the folder's order.
std::optional<std::string> FindCaseless(const std::string& folder,
                                        const std::vector<std::string>& spellings) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir.get())) {
    for (const std::string& spelling : spellings) {
      if (strcasecmp(entry->d_name, spelling.c_str()) == 0 && (!found || *found > entry->d_name))
        found = entry->d_name;
    }
  }
  return found;
}

// The name of one part in the folder: as written in bytes, as UTF-8, or either without regard
// to case. The bytes come first, as a program folder may hold names that are no UTF-8.
std::optional<std::string> MatchPart(const std::string& folder, const std::string& prefix,
                                     const std::vector<std::string>& spellings) {
  for (const std::string& spelling : spellings) {
    if (Exists(prefix + spelling)) return spelling;
  }
  return FindCaseless(folder, spellings);
}

// The path of the name's parts, each as found in its folder (MatchPart), from the first missing
// one on as written.
std::string Walk(std::string_view name) {
  // What exists as written needs no walk: each of its parts is found as written.
  if (name.find('\\') == std::string_view::npos && !name.empty() && Exists(std::string(name)))
    return std::string(name);
  std::string path;
  std::size_t start = 0;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
    path = "/";
    start = 1;
  }
  bool matching = true;  // once a part is missing, nothing below it can be matched
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string written(name.substr(start, end - start));
    start = end + 1;
    if (written.empty()) continue;
    const std::string folder = path;
    if (!path.empty() && path.back() != '/') path += '/';
    std::vector<std::string> spellings{written};
    if (const std::string utf8 = AnsiToUtf8(written); utf8 != written) spellings.push_back(utf8);
    std::optional<std::string> part;
    if (matching) part = MatchPart(folder, path, spellings);
    matching = part.has_value();
    path += part.value_or(spellings.back());
  }
  if (!name.empty() && (name.back() == '/' || name.back() == '\\') && path.back() != '/')
    path += '/';
  return path;
}

}  // namespace

std::string ResolveWindowsPath(std::string_view name) {
  name = name.substr(0, name.find('\0'));  // where the Windows calls' C strings end
  const std::string path = Walk(name);
  // Parts are split at each "\\" byte, which in a double-byte code page may be the second byte
  // of a character: a missing name in ANSI is found again as its whole UTF-8 text.
  if (Exists(path)) return path;
  const std::string utf8 = PathToUtf8(name);
  if (utf8 == name) return path;
  const std::string found = Walk(utf8);
  return Exists(found) ? found : path;
}

std::optional<TFoundFile> LookUpFile(std::string_view name) {
  TFoundFile found{std::string(name), {}};
  // What exists as written is found with one call; anything else takes the walk.
  if (name.find('\\') == std::string_view::npos && stat(found.Path.c_str(), &found.Status) == 0)
    return found;
  found.Path = ResolveWindowsPath(name);
  if (stat(found.Path.c_str(), &found.Status) != 0) return std::nullopt;
  return found;
}

bool FileExists(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  std::optional<TFoundFile> found = LookUpFile(name);
  if (!found || S_ISDIR(found->Status.st_mode)) {
    ForgetFoundFile();
    return false;
  }
  // A picture loaded from this name next takes what this look found (FoundFile.h).
  NoteFoundFile(name, std::move(found->Path), found->Status);
  return true;
}
