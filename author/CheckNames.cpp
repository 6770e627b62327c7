// Every name of a file the menu would use: does it name one, and how it finds it.
#include "author/Check.h"
#include "author/KnownKeys.h"
#include "author/Names.h"

namespace {

enum class TNameUse { Picture, ButtonGraphic, Sound, Action };

// Value points into the reading it was collected from, so an entry may be used only while that
// reading lives.
struct TNamed {
  const TReadValue* Value;
  TNameUse Use;
  bool HasFallback = false;  // an Open with an OpenAlt after it
};

// Collects in reading order, settings before buttons, and keeps empty picture and sound values,
// which CheckName drops. An Open or OpenAlt that starts with '#' is a command, not a file name,
// and is left out here.
std::vector<TNamed> NamesRead(const TMenuReading& Reading) {
  std::vector<TNamed> names;
  for (const TReadValue& v : Reading.Settings) {
    if (IsPictureKey(v.Key)) names.push_back({&v, TNameUse::Picture});
    if (IsSoundKey(v.Key)) names.push_back({&v, TNameUse::Sound});
  }
  for (const TButtonReading& button : Reading.Buttons) {
    // Looked up before the loop because an Open may be met before its button's OpenAlt.
    const bool hasAlt = !button.Get("OpenAlt").Value.empty();
    for (const TReadValue& v : button.Values) {
      // The first match wins, so Graphic must come before the general picture test to keep its own
      // use.
      if (v.Key == "Graphic")
        names.push_back({&v, TNameUse::ButtonGraphic});
      else if (IsPictureKey(v.Key))
        names.push_back({&v, TNameUse::Picture});
      else if (IsSoundKey(v.Key))
        names.push_back({&v, TNameUse::Sound});
      else if ((v.Key == "Open" || v.Key == "OpenAlt") && !v.Value.empty() && v.Value[0] != '#')
        names.push_back({&v, TNameUse::Action, v.Key == "Open" && hasAlt});
    }
  }
  return names;
}

// ButtonGraphic yields an empty text, which is never shown: CheckName asks only for the other
// uses.
std::string WhatMissingMeans(TNameUse Use) {
  switch (Use) {
    case TNameUse::Picture:
      return "the menu leaves the picture out";
    case TNameUse::Sound:
      return "the default chime plays instead";
    case TNameUse::Action:
      return "the click opens nothing";
    case TNameUse::ButtonGraphic:
      break;
  }
  return "";
}

// Backslashes is only ever set, never cleared, so one variable can gather the answer over all
// names of the disc.
void CheckName(const TDisc& Disc, const TNamed& Named, const std::vector<TDay>& Days,
               TDayFindings& Findings, bool& Backslashes) {
  const TReadValue& v = *Named.Value;
  if (v.Value.empty()) return;
  const std::string quoted = "'" + v.Value + "' (" + v.Key + ")";
  // Counts the shortest folder a disc can have, so it warns only when the name is too long
  // wherever the disc is. A value of exactly kLongestPath - kShortestDiscFolder characters still
  // passes. There is no return: the name is resolved as well and can get a second finding.
  if ((Named.Use == TNameUse::Sound || Named.Use == TNameUse::Action) &&
      v.Value.size() + kShortestDiscFolder > kLongestPath)
    Findings.Add(TSeverity::Warning, v.Line,
                 quoted + " is " + std::to_string(v.Value.size()) +
                     " characters long: with the disc's folder before it the menu cuts it to " +
                     std::to_string(kLongestPath) + " characters, and it names no file",
                 Days);
  const TResolvedName resolved = ResolveName(Disc.Folder, v.Value);
  // The menu takes only files for pictures and sounds; a button's Graphic ends the column,
  // which the buttons' check reports.
  if (resolved.Match != TNameMatch::Missing && resolved.Folder &&
      (Named.Use == TNameUse::Picture || Named.Use == TNameUse::Sound)) {
    Findings.Add(
        TSeverity::Warning, v.Line,
        quoted + " names a folder, not a file: " +
            (Named.Use == TNameUse::Picture ? "the menu skips the picture without a message"
                                            : "the default chime plays instead"),
        Days);
    // Without this return a folder found by another case would get the case note too.
    return;
  }
  // A folder named by Open or OpenAlt gets here and is treated like a file, since only pictures
  // and sounds are refused folders above.
  switch (resolved.Match) {
    case TNameMatch::Missing:
      // A button's missing picture ends the column, which the buttons' check reports.
      if (Named.HasFallback)
        Findings.Add(TSeverity::Note, v.Line, quoted + " names no file: OpenAlt runs instead",
                     Days);
      else if (Named.Use != TNameUse::ButtonGraphic)
        Findings.Add(TSeverity::Warning, v.Line,
                     quoted + " names no file: " + WhatMissingMeans(Named.Use), Days);
      return;
    case TNameMatch::IgnoringCase:
      Findings.Add(TSeverity::Note, v.Line,
                   quoted +
                       " finds its file only without regard to case: the menu finds it "
                       "here and on Windows, other programs may not",
                   Days);
      return;
    case TNameMatch::Backslash:
      // Only remembered here; CheckNames turns it into a single note instead of one for each name.
      Backslashes = true;
      return;
    case TNameMatch::Exact:
      return;
  }
}

}  // namespace

// Every group adds to the same findings along with its days, and they go to the report once all
// groups are done.
void CheckNames(const TDisc& Disc, TReport& Report) {
  TDayFindings findings;
  bool backslashes = false;
  for (const TDayGroup& group : Disc.Groups)
    for (const TNamed& named : NamesRead(*group.Reading))
      CheckName(Disc, named, group.Days, findings, backslashes);
  findings.AddTo(Report);
  if (backslashes)
    Report.Note(kConfigName, 0,
                "names use '\\' between folders, as Windows writes them: the menu reads '\\' and "
                "'/' alike on both systems");
}
