#pragma once
// A disc folder as the menu would read it: its configuration line by line, and what the
// menu reads from it on every day of the year, grouped into the days on which it reads
// the same.
#include <memory>
#include <string>
#include <vector>

#include "author/ConfigListing.h"
#include "author/MenuReading.h"
#include "launcher/ConfigWords.h"
#include "platform/system/IniFile.h"

// Days on which the menu reads exactly the same.
struct TDayGroup {
  const TMenuReading* Reading = nullptr;  // that of the first of the days
  std::vector<TDay> Days;
};

struct TDisc {
  std::string Folder;  // absolute, ending in "/"
  // The configuration's name in the folder, which the menu finds in any case.
  std::string ConfigFile = kConfigName;
  bool HasConfig = false;
  bool ConfigReadable = false;
  std::unique_ptr<TConfigListing> Listing;
  std::unique_ptr<TIniFile> Ini;
  std::vector<TMenuReading> Readings;  // one for each day of the year, 1/1 first
  std::vector<TDayGroup> Groups;

  std::string Path(const std::string& Name) const { return Folder + Name; }
  const TMenuReading& On(const TDay& Day) const;
};

// Reads the disc folder for every day; empty Folder in the result when it is no folder.
TDisc ReadDisc(const std::string& Folder);

// The folder as an absolute path ending in "/", or empty when it is no folder.
std::string DiscFolderPath(const std::string& Folder);
