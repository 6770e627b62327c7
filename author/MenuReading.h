#pragma once
// Everything the menu reads from its configuration on one day, each value read through the
// menu's own dated lookups, with the line it came from.
#include <string>
#include <vector>

#include "author/ConfigListing.h"
#include "author/Days.h"

class TIniFile;

struct TReadValue {
  std::string Section;
  std::string Key;    // the key asked for, without a date
  std::string Value;  // what the lookup answered
  int Line = 0;       // of the key that gave it; 0 when no key did
  bool Dated = false;
};

struct TButtonReading {
  std::string Section;
  std::vector<TReadValue> Values;  // every button key, in the order the menu reads them
  const TReadValue& Get(const std::string& Key) const;
};

// Why the column of buttons ends where it does.
struct TButtonsEnd {
  std::string Section;
  std::string Reason;
  int Line = 0;  // of its Graphic, or of the section, or 0 when it does not exist
  // The author ends the buttons here on purpose: the section gives Graphic empty ("Graphic=").
  bool Meant = false;
};

struct TInstallReading {
  std::string Section;  // as the action names it
  int ActionLine = 0;   // of the action that names it
  bool Exists = false;
  std::vector<TReadValue> Values;  // Group, Title, File
};

struct TMenuReading {
  TDay Day;
  std::vector<TReadValue> Settings;
  std::vector<TButtonReading> Buttons;
  TButtonsEnd End;
  std::vector<TInstallReading> Installs;
  const TReadValue& Setting(const std::string& Key) const;
  // The same text for two days on which the menu reads the same.
  std::string Signature() const;
};

// The reading for the day the clock is set to.
TMenuReading ReadMenu(const TIniFile& Ini, const TConfigListing& Listing, const TDay& Day);

// Whether the action is "#Install", and then the section it names.
bool IsInstallAction(const std::string& Action, std::string& Section);
