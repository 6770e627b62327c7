/*
 * Resolves a name under the disc folder to a Linux path and tells how far its spelling was from
 * the real one, by trying the plain spellings again with stat.
 */
#include "author/Names.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/system/WindowsPath.h"

namespace {

bool Stat(const std::string& path, bool& folder) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  folder = S_ISDIR(info.st_mode);
  return true;
}

}  // namespace

TResolvedName ResolveName(const std::string& DiscFolder, const std::string& Name) {
  TResolvedName resolved;
  resolved.Path = ResolveWindowsPath(DiscFolder + Name);
  if (!Stat(resolved.Path, resolved.Folder)) return resolved;
  bool folder = false;
  if (Name.find('\\') == std::string::npos && Stat(DiscFolder + Name, folder)) {
    resolved.Match = TNameMatch::Exact;
    return resolved;
  }
  // Reached too by a name without a backslash that differs in case; it stays unchanged, fails
  // again and counts as IgnoringCase.
  std::string slashed = Name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  resolved.Match =
      Stat(DiscFolder + slashed, folder) ? TNameMatch::Backslash : TNameMatch::IgnoringCase;
  return resolved;
}
