// The files pack would copy that nothing in the configuration names: an author's sources
// and stray files, which the disc carries for nobody unless they are left out.
#include <cstdio>
#include <filesystem>
#include <set>

#include "author/Check.h"
#include "author/DiscFiles.h"
#include "author/KnownKeys.h"
#include "author/Names.h"

namespace {

// Listed one by one up to this many; the rest only in the total.
constexpr std::size_t kListed = 20;

// Works on the text alone and never asks the disk: "a/./b/../c" becomes "a/c". Both the named
// paths and the listed ones must pass through it, or the same file would compare as different.
std::string Lexical(const std::string& Path) {
  return std::filesystem::path(Path).lexically_normal().string();
}

// Values starting with '#' are commands and name no file. A folder goes into both lists: Folders
// lets it cover what lies inside it.
void AddName(const TDisc& Disc, const std::string& Value, std::set<std::string>& Named,
             std::vector<std::string>& Folders) {
  if (Value.empty() || Value[0] == '#') return;
  const TResolvedName resolved = ResolveName(Disc.Folder, Value);
  if (resolved.Match == TNameMatch::Missing) return;
  if (resolved.Folder) Folders.push_back(Lexical(resolved.Path));
  Named.insert(Lexical(resolved.Path));
}

// The unit changes at 1048576 bytes: 1536 gives "1.5 KB", 1048576 gives "1.0 MB".
std::string Size(std::uintmax_t Bytes) {
  char text[32];
  if (Bytes < 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(Bytes) / 1024.0);
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(Bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

void CheckUnnamedFiles(const TDisc& Disc, const std::vector<std::string>& Exclude,
                       TReport& Report) {
  // The configuration file starts out as named, as it would otherwise be reported itself.
  std::set<std::string> named = {Lexical(Disc.Path(Disc.ConfigFile))};
  std::vector<std::string> folders;
  // Goes through every reading, so a file that only one of them names still counts as named.
  for (const TMenuReading& reading : Disc.Readings) {
    for (const TReadValue& v : reading.Settings)
      if (IsPictureKey(v.Key) || IsSoundKey(v.Key)) AddName(Disc, v.Value, named, folders);
    for (const TButtonReading& button : reading.Buttons)
      for (const TReadValue& v : button.Values)
        if (IsPictureKey(v.Key) || IsSoundKey(v.Key) || v.Key == "Open" || v.Key == "OpenAlt")
          AddName(Disc, v.Value, named, folders);
    for (const TInstallReading& install : reading.Installs)
      for (const TReadValue& v : install.Values)
        if (v.Key == "File") AddName(Disc, v.Value, named, folders);
  }
  // The added "/" keeps a folder "pics" from covering "pics2/a.bmp".
  const auto isNamed = [&](const std::string& Path) {
    if (named.count(Path)) return true;
    for (const std::string& folder : folders)
      if (Path.starts_with(folder + "/")) return true;  // a folder the menu opens
    return false;
  };
  std::size_t count = 0;
  std::uintmax_t bytes = 0;
  for (const TDiscEntry& entry : ListDiscFiles(Disc.Folder, Exclude, TLinks::Keep).Entries) {
    if (entry.Kind == TEntryKind::Folder || isNamed(Lexical(Disc.Path(entry.Relative)))) continue;
    // The count goes on past kListed, so 25 unnamed files give 20 single notes and a total that
    // says 25.
    if (++count <= kListed)
      Report.Note(
          entry.Relative, 0,
          "nothing in discmenu.cfg names this file, and pack copies it (" + Size(entry.Size) + ")");
    bytes += entry.Size;
  }
  if (count)
    Report.Note(".", 0,
                std::to_string(count) + (count == 1 ? " file" : " files") + " of " + Size(bytes) +
                    " that nothing in discmenu.cfg names will be copied by pack; --exclude "
                    "PATTERN leaves them out");
}
