// Sections and keys as written: what the menu never reads, and why.
#include <algorithm>
#include <cctype>
#include <optional>

#include "author/Check.h"
#include "author/KnownKeys.h"
#include "platform/system/TextCase.h"

namespace {

// Whether the name is "Button" and a number, as the menu spells its button sections.
bool IsButtonSection(const std::string& Name) {
  // The name must be longer than the prefix, so a plain "Button" is refused. Leading zeros pass
  // here, unlike in ButtonNumber, because this decides which keys the section may hold and not
  // whether it shows.
  const std::string_view prefix = kButtonSectionPrefix;
  if (Name.size() <= prefix.size() || !SameText(Name.substr(0, prefix.size()), prefix))
    return false;
  return std::all_of(Name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), Name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// An install section can have any name, so it is known by an #Install action that leads to it on
// the days of some group.
bool IsInstallSection(const TDisc& Disc, const std::string& Name) {
  for (const TDayGroup& group : Disc.Groups)
    for (const TInstallReading& install : group.Reading->Installs)
      if (SameText(install.Section, Name)) return true;
  return false;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can have with letters outside ASCII.
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// A key such as "Title (12/25)": the dated lookups find it only in exactly that form.
void CheckDatedKey(const TListedKey& Key, const std::string& Base, const std::string& Inside,
                   TReport& Report) {
  // Without a slash both parts stay empty and IsDigits refuses them. With two, as in 12/25/3, the
  // day becomes "25/3" and is refused as well.
  const std::size_t slash = Inside.find('/');
  const std::string month = slash == std::string::npos ? "" : Inside.substr(0, slash);
  const std::string day = slash == std::string::npos ? "" : Inside.substr(slash + 1);
  // The limit of four digits keeps std::stoi within its range and still lets a month such as 0012
  // through to the message about leading zeros.
  if (!IsDigits(month) || !IsDigits(day) || month.size() > 4 || day.size() > 4) {
    Report.Warning(kConfigName, Key.Line,
                   "'" + Key.Key +
                       "' is not a dated key the menu looks up: the date is written "
                       "'(month/day)', as in '" +
                       Base + " (12/25)'; this key is never read");
    return;
  }
  const int m = std::stoi(month), d = std::stoi(day);
  if (!IsDayOfTheYear(m, d)) {
    Report.Error(kConfigName, Key.Line,
                 "'" + Key.Key + "': there is no day " + month + "/" + day +
                     " (month first, then day); this key is never read");
    return;
  }
  // Builds the key in the form the menu looks up and compares it with the one written: "Title
  // (07/04)" leads to "Title (7/4)", which differs, so the key is reported as never read.
  const std::string wanted = Base + " (" + std::to_string(m) + "/" + std::to_string(d) + ")";
  if (!SameText(wanted, Key.Key))
    Report.Warning(kConfigName, Key.Line,
                   "'" + Key.Key + "' is never read: on " + std::to_string(m) + "/" +
                       std::to_string(d) + " the menu looks for '" + wanted +
                       "' (one blank before the date, no leading zeros)");
  else if (m == 2 && d == 29)
    Report.Note(kConfigName, Key.Line, "'" + Key.Key + "' is read only in leap years");
}

// Each case returns as soon as it applies, so a key gets at most one finding here. Repetition
// comes first, since even a correct key is ignored the second time.
void CheckKey(const TListedKey& Key, TSectionKind Kind, TReport& Report) {
  if (Key.FirstLine != 0) {
    Report.Warning(kConfigName, Key.Line,
                   "'" + Key.Key + "' is given again: the menu reads the one on line " +
                       std::to_string(Key.FirstLine) + " and ignores this one");
    return;
  }
  if (IsKnownKey(Kind, Key.Key)) return;
  const std::size_t open = Key.Key.rfind('(');
  if (open != std::string::npos) {
    // Blanks before the parenthesis are dropped, so that "Title(12/25)" and "Title  (12/25)" are
    // both recognised as Title with a date; CheckDatedKey then reports the wrong spacing.
    std::string base = Key.Key.substr(0, open);
    while (!base.empty() && (base.back() == ' ' || base.back() == '\t')) base.pop_back();
    if (IsKnownKey(Kind, base) && Key.Key.back() == ')') {
      // Passes on what stands between the parentheses: in "Title (12/25)" the opening one is at 6
      // and the length is 13, so five characters from 7 on give "12/25".
      CheckDatedKey(Key, base, Key.Key.substr(open + 1, Key.Key.size() - open - 2), Report);
      return;
    }
    // The base is a known key but the closing parenthesis is not at the end, so the message
    // suggests the key with it added.
    if (IsKnownKey(Kind, base)) {
      Report.Warning(kConfigName, Key.Line,
                     "unknown key '" + Key.Key +
                         "': the menu never reads it; a dated key ends in ')': did you mean '" +
                         base + " (" + Key.Key.substr(open + 1) + ")'?");
      return;
    }
  }
  const std::string nearest = NearestKnownKey(Kind, Key.Key);
  Report.Warning(kConfigName, Key.Line,
                 "unknown key '" + Key.Key + "': the menu never reads it" +
                     (nearest.empty() ? "" : "; did you mean '" + nearest + "'?"));
}

// The kind of keys the section holds, or nothing when the menu never reads them.
std::optional<TSectionKind> KindOf(const TDisc& Disc, const TListedSection& Section,
                                   TReport& Report) {
  // The lines before the first section: their keys are reported one by one.
  if (Section.Line == 0) return std::nullopt;
  // A repeated section gets this one warning and no kind, so the names of its keys are not checked
  // as well.
  if (Section.Repeated) {
    Report.Warning(kConfigName, Section.Line,
                   "[" + Section.Name + "] appears again: the menu reads only the one on line " +
                       std::to_string(Section.FirstLine) + " and ignores this one");
    return std::nullopt;
  }
  // The order of these tests decides where a name fits more than one: a section called Button3 is
  // taken for a button even if an #Install action names it.
  if (SameText(Section.Name, kSettingsSection)) return TSectionKind::Settings;
  // Whether a button section shows is the buttons' check.
  if (IsButtonSection(Section.Name)) return TSectionKind::Button;
  if (IsInstallSection(Disc, Section.Name)) return TSectionKind::Install;
  Report.Warning(kConfigName, Section.Line,
                 "[" + Section.Name +
                     "] is reached by no button and no #Install action: the menu never reads it");
  return std::nullopt;
}

}  // namespace

// Settles the kind of each section first and checks the keys against it afterwards, so the
// findings about sections are added before those about keys.
void CheckKeys(const TDisc& Disc, TReport& Report) {
  const TConfigListing& listing = *Disc.Listing;
  // There is one entry for each section, those without a kind included, because a key's Section
  // number serves as index into both this list and the listing's sections.
  std::vector<std::optional<TSectionKind>> kinds;
  for (const TListedSection& section : listing.Sections())
    kinds.push_back(KindOf(Disc, section, Report));
  for (const TListedKey& key : listing.Keys()) {
    // This must be asked before the kind is looked at: the lines before the first section have no
    // kind, and their keys would otherwise pass without a word.
    if (listing.Sections()[key.Section].Line == 0) {
      Report.Warning(kConfigName, key.Line,
                     "'" + key.Key + "' stands before the first section: the menu never reads it");
    } else if (!key.HasValue) {
      Report.Warning(kConfigName, key.Line,
                     "the line has no '=': the menu reads nothing here, and no later '" + key.Key +
                         "' of this section");
    } else if (kinds[key.Section]) {
      CheckKey(key, *kinds[key.Section], Report);
    }
  }
}
