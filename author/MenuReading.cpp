/*
 * Reads the menu's configuration for one day into a TMenuReading, with the source line beside each
 * value. ReadMenu takes the settings, then Button1, Button2 and so on until a Graphic names no
 * file, and adds an install reading for each button action that asks for one. The values come from
 * the dated lookups, which are given no day, so the clock must already stand at Day; the listing
 * serves to find the lines. Relative pictures are looked for in the working folder, which must be
 * the disc folder.
 */
#include "author/MenuReading.h"

#include "author/KnownKeys.h"
#include "author/Names.h"
#include "launcher/Actions.h"
#include "launcher/DatedLookups.h"
#include "platform/system/IniFile.h"
#include "platform/system/TextCase.h"
#include "platform/system/WindowsPath.h"

namespace {

// Find hands this out by reference for a key that is not there, so it has to outlive the call.
const TReadValue kNothing;

std::string DatedKeyFor(const std::string& Key, const TDay& Day) {
  return Key + " (" + Day.Label() + ")";
}

bool IsIntegerKey(const std::string& Key) {
  return Key == "BevelWidth" || Key == "BorderWidth";
}

TReadValue Read(const TIniFile& Ini, const TConfigListing& Listing, const TDay& Day,
                const std::string& Section, const std::string& Key) {
  TReadValue read{Section, Key, {}, 0, false};
  const std::string datedKey = DatedKeyFor(Key, Day);
  // The listing tells which key gave the value; the reader's own lookups give the value.
  const TListedKey* dated = Listing.Find(Section, datedKey);
  if (IsIntegerKey(Key)) {
    read.Value = std::to_string(ReadDatedInteger(Ini, Section, Key, 0));
    // -1 stands for a dated key that gives no number; such a key is not the source, and the line
    // is then the plain key's.
    read.Dated = dated && Ini.ReadInteger(Section, datedKey, -1) != -1;
  } else {
    read.Value = ReadDatedString(Ini, Section, Key, "");
    // An empty dated value does not count: with "Title (12/25)=" the line is that of the plain
    // Title.
    read.Dated = dated && !dated->Value.empty();
  }
  if (const TListedKey* source = Listing.Find(Section, read.Dated ? datedKey : Key))
    read.Line = source->Line;
  return read;
}

// Every key of the kind, but for one read already.
std::vector<TReadValue> ReadAll(const TIniFile& Ini, const TConfigListing& Listing, const TDay& Day,
                                const std::string& Section, TSectionKind Kind,
                                const TReadValue* Known = nullptr) {
  std::vector<TReadValue> values;
  for (const std::string& key : KnownKeys(Kind))
    values.push_back(Known && Known->Key == key ? *Known : Read(Ini, Listing, Day, Section, key));
  return values;
}

void AddInstall(TMenuReading& Reading, const TIniFile& Ini, const TConfigListing& Listing,
                const TReadValue& Action) {
  std::string section;
  if (!IsInstallAction(Action.Value, section)) return;
  TInstallReading install;
  install.Section = section;
  install.ActionLine = Action.Line;
  install.Exists = Listing.FindSection(section) != nullptr;
  install.Values = ReadAll(Ini, Listing, Reading.Day, section, TSectionKind::Install);
  Reading.Installs.push_back(std::move(install));
}

const TReadValue& Find(const std::vector<TReadValue>& Values, const std::string& Key) {
  for (const TReadValue& value : Values)
    if (value.Key == Key) return value;
  return kNothing;
}

}  // namespace

const TReadValue& TButtonReading::Get(const std::string& Key) const {
  return Find(Values, Key);
}

const TReadValue& TMenuReading::Setting(const std::string& Key) const {
  return Find(Settings, Key);
}

bool IsInstallAction(const std::string& Action, std::string& Section) {
  if (Action.empty() || Action[0] != '#') return false;
  std::string rest = Action, word;
  SplitFirstWord(rest, ' ', word);
  if (!SameText(word, "#Install")) return false;
  // Section is set only on success; "#install Menu" gives "Menu", as case does not matter.
  Section = rest;
  return true;
}

TMenuReading ReadMenu(const TIniFile& Ini, const TConfigListing& Listing, const TDay& Day) {
  TMenuReading reading;
  reading.Day = Day;
  reading.Settings = ReadAll(Ini, Listing, Day, "Settings", TSectionKind::Settings);
  // A gap ends the column: with Button1, Button2 and Button4 the end is Button3, and Button4 is
  // not read.
  for (unsigned n = 1;; ++n) {
    const std::string section = "Button" + std::to_string(n);
    const TReadValue graphic = Read(Ini, Listing, Day, section, "Graphic");
    // In the working folder, the disc folder, as the lookups are.
    if (graphic.Value.empty() || !FileExists(graphic.Value)) {
      const TListedSection* listed = Listing.FindSection(section);
      reading.End.Section = section;
      reading.End.Line = graphic.Line ? graphic.Line : listed ? listed->Line : 0;
      const bool folder = !graphic.Value.empty() && ResolveName("", graphic.Value).Folder;
      reading.End.Reason = !listed                 ? "there is no section [" + section + "]"
                           : graphic.Value.empty() ? "[" + section + "] has no Graphic"
                           : folder                ? "its Graphic names a folder, not a file"
                                                   : "its Graphic names no file";
      // An empty value with a line means that the key is there and was left blank; with no line
      // the key is missing.
      reading.End.Meant = graphic.Value.empty() && graphic.Line != 0;
      break;
    }
    TButtonReading button{section,
                          ReadAll(Ini, Listing, Day, section, TSectionKind::Button, &graphic)};
    // The actions are looked up before the button is moved into the list, which takes its values
    // away.
    AddInstall(reading, Ini, Listing, button.Get("Open"));
    AddInstall(reading, Ini, Listing, button.Get("OpenAlt"));
    reading.Buttons.push_back(std::move(button));
  }
  return reading;
}

std::string TMenuReading::Signature() const {
  std::string text;
  const auto add = [&text](const std::vector<TReadValue>& values) {
    for (const TReadValue& v : values) text += v.Value + '\0' + std::to_string(v.Line) + '\0';
  };
  add(Settings);
  for (const TButtonReading& b : Buttons) add(b.Values);
  for (const TInstallReading& i : Installs) add(i.Values);
  return text + End.Section;
}
