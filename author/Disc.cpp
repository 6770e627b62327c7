#include "author/Disc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <optional>

#include "author/MenuSession.h"
#include "platform/system/IniFile.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/linux/ProfileCache.h"

const TMenuReading& TDisc::On(const TDay& Day) const {
  for (const TMenuReading& reading : Readings)
    if (reading.Day == Day) return reading;
  return Readings.front();
}

std::string DiscFolderPath(const std::string& Folder) {
  char resolved[PATH_MAX];
  struct stat info;
  if (!realpath(Folder.c_str(), resolved) || stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode))
    return {};
  std::string path = resolved;
  if (path.back() != '/') path += '/';
  return path;
}

TDisc ReadDisc(const std::string& Folder) {
  TDisc disc;
  disc.Folder = DiscFolderPath(Folder);
  if (disc.Folder.empty()) return disc;
  if (!UseDiscFolder(disc.Folder)) {
    disc.Folder.clear();
    return disc;
  }
  // The menu asks for its configuration by this name, which finds it in any case.
  const std::string config = ResolveWindowsPath(disc.Path(kConfigName));
  struct stat info;
  disc.HasConfig = stat(config.c_str(), &info) == 0;
  if (disc.HasConfig) disc.ConfigFile = config.substr(config.rfind('/') + 1);
  std::optional<std::string> bytes;
  if (disc.HasConfig) bytes = ReadProfileFile(config, info);
  disc.ConfigReadable = bytes.has_value();
  disc.Listing = std::make_unique<TConfigListing>(bytes.value_or(""));
  // The year's lookups go to the same file by its name in the working folder, the disc
  // folder: found with a system call or two, where the whole path takes one per folder.
  disc.Ini = std::make_unique<TIniFile>(kConfigName);
  disc.Readings.reserve(DaysOfTheYear().size());
  std::map<std::string, std::size_t> groupOf;
  {
    // The year's lookups read what the listing shows, without asking the file again.
    const TProfileHold held(kConfigName, bytes.value_or(""));
    for (const TDay& day : DaysOfTheYear()) {
      SetToday(day);
      disc.Readings.push_back(ReadMenu(*disc.Ini, *disc.Listing, day));
    }
  }
  for (const TMenuReading& reading : disc.Readings) {
    const auto [it, added] = groupOf.try_emplace(reading.Signature(), disc.Groups.size());
    if (added) disc.Groups.push_back({&reading, {}});
    disc.Groups[it->second].Days.push_back(reading.Day);
  }
  return disc;
}
