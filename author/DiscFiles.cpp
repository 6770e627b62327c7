/*
 * Walks a disc folder depth first and gathers the entries to copy and the problems found.
 * ListDiscFiles runs one TWalk: Folder sorts and filters names, Entry tells their kinds apart, and
 * Link checks links and hands followed ones back to Entry or Folder. A problem does not stop the
 * walk, so one run can report several. The chain of real folders passed down keeps followed links
 * from recursing without end.
 */
#include "author/DiscFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/system/TextCase.h"

namespace {

// Error lets the caller tell a loop of links (ELOOP) from a missing target, which an empty result
// alone would not show.
std::string Canonical(const std::string& Path, int& Error) {
  char resolved[PATH_MAX];
  if (!realpath(Path.c_str(), resolved)) {
    Error = errno;
    return {};
  }
  Error = 0;
  return resolved;
}

// The added "/" keeps siblings apart: "/disc2/a" starts with "/disc" but does not lie in it.
bool Holds(const std::string& Folder, const std::string& Path) {
  return Path == Folder || Path.starts_with(Folder + "/");
}

// Sorting makes the result independent of the order readdir gives. When Readable comes back false,
// errno is still opendir's, and Folder reports it.
std::vector<std::string> SortedNames(const std::string& Folder, bool& Readable) {
  std::vector<std::string> names;
  DIR* dir = opendir(Folder.c_str());
  Readable = dir != nullptr;
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

const char* SpecialKind(mode_t Mode) {
  if (S_ISFIFO(Mode)) return "a pipe";
  if (S_ISSOCK(Mode)) return "a socket";
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "a device";
  return "neither a file nor a folder";
}

// Meant for one Run, since results gather in FFiles; FExclude is a reference, so the caller's
// patterns must outlive the walk.
class TWalk {
 public:
  TWalk(const std::string& Folder, const std::vector<std::string>& Exclude, TLinks Links)
      : FExclude(Exclude), FLinks(Links) {
    int error = 0;
    FTop = Canonical(Folder, error);
  }

  TDiscFiles Run() {
    if (FTop.empty()) {
      FFiles.Problems.push_back("cannot read the disc folder");
      return FFiles;
    }
    Folder(FTop, "", {FTop});
    return FFiles;
  }

 private:
  // Chain: the real folders being walked, from the top down, so that a link back into
  // one of them is found however many links lead there.
  void Folder(const std::string& Path, const std::string& Relative,
              std::vector<std::string> Chain) {
    bool readable = false;
    const std::vector<std::string> names = SortedNames(Path, readable);
    if (!readable) Problem(Relative.empty() ? "." : Relative, "cannot be read", errno);
    for (const std::string& name : names) {
      const std::string relative = Relative.empty() ? name : Relative + "/" + name;
      // Skipping a folder also leaves out what it holds under that path, since the walk does not
      // descend into it.
      if (IsPackedFile(relative)) continue;
      if (IsExcluded(relative, FExclude)) continue;
      Entry(Path + "/" + name, relative, Chain);
    }
  }

  void Entry(const std::string& Path, const std::string& Relative,
             const std::vector<std::string>& Chain) {
    struct stat info;
    // lstat looks at the link itself; stat would show its target, and Link's checks would be
    // bypassed.
    if (lstat(Path.c_str(), &info) != 0) return Problem(Relative, "cannot be read", errno);
    if (S_ISLNK(info.st_mode)) return Link(Path, Relative, Chain);
    if (S_ISDIR(info.st_mode)) {
      FFiles.Entries.push_back({Relative, Path, TEntryKind::Folder, 0, {}});
      std::vector<std::string> chain = Chain;
      chain.push_back(Path);
      return Folder(Path, Relative, chain);
    }
    if (!S_ISREG(info.st_mode))
      return FFiles.Problems.push_back(Relative + " is " + SpecialKind(info.st_mode) +
                                       ", which a disc cannot hold");
    // Opened just to learn now whether the file can be read. Pipes are turned away above, as
    // opening one could wait for a writer.
    const int fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Problem(Relative, "cannot be read", errno);
    close(fd);
    FFiles.Entries.push_back(
        {Relative, Path, TEntryKind::File, static_cast<std::uintmax_t>(info.st_size), {}});
  }

  void Link(const std::string& Path, const std::string& Relative,
            const std::vector<std::string>& Chain) {
    char text[PATH_MAX];
    const ssize_t length = readlink(Path.c_str(), text, sizeof text - 1);
    const std::string target =
        length > 0 ? std::string(text, static_cast<std::size_t>(length)) : "";
    int error = 0;
    const std::string real = Canonical(Path, error);
    if (error == ELOOP) return Bad(Relative, "is a link in a loop of links");
    if (real.empty()) return Bad(Relative, "is a link to nothing (" + target + ")");
    // Tested on the resolved path and before FLinks is looked at, so a kept link must stay inside
    // too.
    if (!Holds(FTop, real))
      return Bad(Relative, "is a link to " + real + ", outside the disc folder");
    struct stat info;
    if (stat(real.c_str(), &info) != 0) return Problem(Relative, "cannot be read", errno);
    const bool folder = S_ISDIR(info.st_mode);
    // While /disc/a/b is walked, the chain is /disc, /disc/a, /disc/a/b. A link there to /disc/a
    // holds two of them and would be walked forever; one to /disc/c holds none and passes.
    if (folder && std::any_of(Chain.begin(), Chain.end(),
                              [&](const std::string& f) { return Holds(real, f); }))
      return Bad(Relative, "is a link to a folder that holds it, a loop");
    if (!folder && !S_ISREG(info.st_mode))
      return Bad(Relative, std::string("is a link to ") + SpecialKind(info.st_mode) +
                               ", which a disc cannot hold");
    if (FLinks == TLinks::Keep) {
      FFiles.Entries.push_back({Relative, Path, TEntryKind::Link, 0, target});
      return;
    }
    // Entry tests that the target can be read. Relative stays the link's own, so the copy appears
    // under the link's name.
    if (!folder) return Entry(real, Relative, Chain);
    FFiles.Entries.push_back({Relative, real, TEntryKind::Folder, 0, {}});
    std::vector<std::string> chain = Chain;
    chain.push_back(real);
    Folder(real, Relative, chain);
  }

  void Bad(const std::string& Relative, const std::string& What) {
    FFiles.Problems.push_back(Relative + " " + What);
  }
  void Problem(const std::string& Relative, const std::string& What, int Error) {
    Bad(Relative, What + " (" + std::strerror(Error) + ")");
  }

  std::string FTop;
  const std::vector<std::string>& FExclude;
  TLinks FLinks;
  TDiscFiles FFiles;
};

}  // namespace

std::uintmax_t TDiscFiles::Bytes() const {
  std::uintmax_t total = 0;
  for (const TDiscEntry& entry : Entries) total += entry.Size;
  return total;
}

// For "art/raw/a.psd" the loop tries "art", "art/raw" and the full path, so "*.psd" meets the
// names "art", "raw" and "a.psd" and matches the last. FNM_PATHNAME keeps "*" from crossing a "/",
// and FNM_PERIOD keeps it from matching a leading dot.
bool IsExcluded(const std::string& Relative, const std::vector<std::string>& Patterns) {
  for (const std::string& pattern : Patterns) {
    const bool whole = pattern.find('/') != std::string::npos;
    // The path itself, and each folder it lies in; a pattern without "/" is matched
    // against their names alone, at any depth.
    for (std::size_t end = Relative.find('/');; end = Relative.find('/', end + 1)) {
      const std::string part = Relative.substr(0, end);
      const std::string name = whole ? part : part.substr(part.rfind('/') + 1);
      if (fnmatch(pattern.c_str(), name.c_str(), FNM_PATHNAME | FNM_PERIOD) == 0) return true;
      if (end == std::string::npos) break;
    }
  }
  return false;
}

// Compares whole relative paths, so "docs/autorun.inf" is still copied.
bool IsPackedFile(const std::string& Relative) {
  for (const char* ours :
       {"discmenu", "discmenu.exe", "autorun.inf", "autorun.sh", "licenses/discmenu"})
    if (SameText(Relative, ours)) return true;
  return false;
}

TDiscFiles ListDiscFiles(const std::string& Folder, const std::vector<std::string>& Exclude,
                         TLinks Links) {
  return TWalk(Folder, Exclude, Links).Run();
}
