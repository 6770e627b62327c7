// Values the menu understands only as one of a few words, or as a number: anything else it
// takes silently as "none", "off" or the default.
#include <algorithm>
#include <cctype>

#include "author/Check.h"
#include "author/KnownKeys.h"
#include "launcher/ConfigWords.h"
#include "platform/system/StrToInt.h"
#include "platform/system/TextCase.h"

namespace {

struct TWordKey {
  const TConfigKey& Key;
  std::vector<std::string> Words;  // the menu's own first; then those that mean its "none"
  const char* Otherwise;           // what the menu does for any other value
};

const TWordKey kWordKeys[] = {
    {key::Border, {word::On, word::Off}, "draws no frame line"},
    {key::OutsideBevel, {word::Raised, word::Lowered, word::None}, "draws no outer bevel"},
    {key::InsideBevel, {word::Raised, word::Lowered, word::None}, "draws no inner bevel"},
};

struct TIntegerKey {
  const TConfigKey& Key;
  int Default;
};

const TIntegerKey kIntegerKeys[] = {{key::BevelWidth, kBevelWidthDefault},
                                    {key::BorderWidth, kBorderWidthDefault}};

// Whether the key as written is the plain key, or its dated form for a day of the year as the
// lookups build it ("Border (12/25)"); the keys' check reports every other form.
bool IsKeyOrDated(const std::string& Key, const std::string& Plain, bool& Dated) {
  Dated = false;
  if (SameText(Key, Plain)) return true;
  if (Key.size() <= Plain.size() + 2 || !SameText(Key.substr(0, Plain.size() + 2), Plain + " ("))
    return false;
  for (const TDay& day : DaysOfTheYear())
    if (SameText(Key, Plain + " (" + day.Label() + ")")) return Dated = true;
  return false;
}

std::string Listed(const std::vector<std::string>& Words) {
  std::string text;
  for (std::size_t i = 0; i < Words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == Words.size() ? " or " : ", ") + Words[i];
  return text;
}

// The word the author most likely meant: what "yes" and "no" mean, or the closest in spelling.
std::string MeantWord(const std::vector<std::string>& Words, const std::string& Value) {
  const std::string upper = UpperCase(Value);
  if (Words.front() == word::On) {
    for (const char* yes : {"YES", "Y", "TRUE", "1", "ENABLED"})
      if (upper == yes) return word::On;
    for (const char* no : {"NO", "N", "FALSE", "0", "DISABLED"})
      if (upper == no) return word::Off;
  }
  return NearestWord(Words, Value);
}

void CheckWord(const TListedKey& Key, const TWordKey& Word, bool Dated, TReport& Report) {
  // An empty value means none; a dated one falls back to the plain key.
  if (Key.Value.empty()) return;
  for (const std::string& word : Word.Words)
    if (SameText(word, Key.Value)) return;
  const std::string meant = MeantWord(Word.Words, Key.Value);
  Report.Warning(kConfigName, Key.Line,
                 "'" + Key.Value + "' (" + Key.Key + ") is not one of the words " +
                     Listed(Word.Words) + ": the menu " + Word.Otherwise +
                     (Dated ? " on that day" : "") +
                     (meant.empty() ? "" : "; did you mean '" + meant + "'?"));
}

// "3px" gives "3": the number at the start, where there is one.
std::string LeadingNumber(const std::string& Value) {
  std::size_t end = Value.find_first_not_of(' ');
  if (end == std::string::npos) return "";
  if (Value[end] == '+' || Value[end] == '-') ++end;
  const std::size_t digits = end;
  while (end < Value.size() && std::isdigit(static_cast<unsigned char>(Value[end]))) ++end;
  return end > digits ? Value.substr(0, end) : "";
}

void CheckInteger(const TListedKey& Key, const TIntegerKey& Integer, bool Dated, TReport& Report) {
  std::string text = Key.Value;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text = "$" + text.substr(2);
  // A number reads the same whatever the default.
  if (StrToIntDef(text, 0) == StrToIntDef(text, 1)) return;
  const std::string number = LeadingNumber(Key.Value);
  const std::string taken = Dated ? "the plain " + std::string(Integer.Key.Name) + " on that day"
                                  : "the default, " + std::to_string(Integer.Default);
  Report.Warning(kConfigName, Key.Line,
                 "'" + Key.Value + "' (" + Key.Key + ") is no number the menu reads: it takes " +
                     taken + (number.empty() ? "" : "; did you mean '" + number + "'?"));
}

}  // namespace

void CheckValues(const TDisc& Disc, TReport& Report) {
  const TConfigListing& listing = *Disc.Listing;
  const TListedSection* settings = listing.FindSection(kSettingsSection);
  if (!settings) return;
  for (const TListedKey& key : listing.Keys()) {
    const TListedSection& section = listing.Sections()[key.Section];
    // Only the keys the menu reads: the first of their name, in the readable section.
    if (&section != settings || key.FirstLine != 0 || !key.HasValue) continue;
    bool dated = false;
    for (const TWordKey& word : kWordKeys)
      if (IsKeyOrDated(key.Key, word.Key.Name, dated)) CheckWord(key, word, dated, Report);
    for (const TIntegerKey& integer : kIntegerKeys)
      if (IsKeyOrDated(key.Key, integer.Key.Name, dated)) CheckInteger(key, integer, dated, Report);
  }
}
