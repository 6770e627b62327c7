// Which buttons show, and where the column ends.
#include <algorithm>

#include "author/Check.h"
#include "launcher/ConfigWords.h"
#include "launcher/DatedLookups.h"
#include "platform/system/TextCase.h"
#include "platform/system/WindowsPath.h"

namespace {

// The count alone names the last button, since the buttons are numbered from 1 without gaps: 3
// gives [Button1] to [Button3].
std::string ShownButtons(std::size_t count) {
  if (count == 0) return "no button shows";
  if (count == 1) return "1 button shows: [Button1]";
  return std::to_string(count) + " buttons show: [Button1] to [Button" + std::to_string(count) +
         "]";
}

// The number of a section named "Button" and digits without a leading zero, else 0.
std::size_t ButtonNumber(const std::string& Name) {
  // Returning 0 for anything else lets CheckLater skip it with the same comparison that skips the
  // buttons shown: "Button7" gives 7, "Button07" and "Button" give 0.
  if (Name.size() <= 6 || !SameText(Name.substr(0, 6), "Button") || Name[6] == '0') return 0;
  const std::string digits = Name.substr(6);
  // At most six digits are taken, which keeps std::stoul within its range.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return 0;
  return std::stoul(digits);
}

// Whether the section's Graphic names a file on the day the clock is set to: then it would
// show, but for the end of the column before it.
bool WouldShow(const TDisc& Disc, const std::string& Section) {
  const std::string graphic = ReadDatedString(*Disc.Ini, Section, key::Graphic.Name, "");
  return !graphic.empty() && FileExists(graphic);
}

// Reports the button sections that come after the end of the column, each at its own line, and
// then the end itself at the line that causes it. The clock must already stand on a day of the
// group, because WouldShow reads it.
void CheckLater(const TDisc& Disc, const TDayGroup& Group, std::size_t Shown,
                TDayFindings& Findings) {
  const TMenuReading& reading = *Group.Reading;
  const std::string end =
      "the buttons end at [" + reading.End.Section + "]" +
      (reading.End.Line ? " (line " + std::to_string(reading.End.Line) + ")" : "") + ", as " +
      reading.End.Reason;
  std::vector<std::string> lost;
  bool later = false;
  for (const TListedSection& section : Disc.Listing->Sections()) {
    const std::size_t n = ButtonNumber(section.Name);
    // The section numbered Shown + 1 is the end itself. With 3 buttons shown, [Button4] ends the
    // column and [Button5] is the first that counts as later.
    if (n <= Shown + 1 || !Disc.Listing->Readable(section)) continue;
    later = true;
    // How serious a later section is depends on the end and on its picture: a note when the column
    // ends on purpose, an error when the section has a picture that would show, else a warning.
    if (reading.End.Meant) {
      Findings.Add(TSeverity::Note, section.Line,
                   "[" + section.Name + "] never shows: " + end + ", on purpose", Group.Days);
    } else if (WouldShow(Disc, section.Name)) {
      lost.push_back(section.Name);
      Findings.Add(TSeverity::Error, section.Line,
                   "[" + section.Name + "] would show, but never does: " + end, Group.Days);
    } else {
      Findings.Add(TSeverity::Warning, section.Line, "[" + section.Name + "] never shows: " + end,
                   Group.Days);
    }
  }
  // A column that simply runs out is no fault: with [Button1] to [Button3] alone in the file, the
  // end is a [Button4] that nobody wrote, and nothing comes after it.
  if (reading.End.Line == 0 || (!later && !Disc.Listing->FindSection(reading.End.Section))) return;
  if (reading.End.Meant) return;
  // No section with a picture is lost, so the end is worth a warning and not an error.
  if (lost.empty()) {
    Findings.Add(TSeverity::Warning, reading.End.Line,
                 "the buttons end here, at [" + reading.End.Section + "]: " + reading.End.Reason,
                 Group.Days);
    return;
  }
  // The lost sections are named by the first and the last in the order of the file, and the verb
  // follows their number.
  Findings.Add(TSeverity::Error, reading.End.Line,
               "the buttons end here, at [" + reading.End.Section + "]: " + reading.End.Reason +
                   "; " + ShownButtons(Shown) + ", and [" + lost.front() + "]" +
                   (lost.size() > 1 ? " to [" + lost.back() + "]" : "") + " after it never show" +
                   (lost.size() > 1 ? "" : "s") +
                   " (to end the buttons here on purpose, write an empty "
                   "'Graphic=' in [" +
                   reading.End.Section + "])",
               Group.Days);
}

}  // namespace

// Built must hold one entry for each of the disc's groups, in the same order, as BuildMenus makes
// it.
void CheckButtons(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report) {
  TDayFindings findings;
  for (std::size_t g = 0; g < Disc.Groups.size(); ++g) {
    const TDayGroup& group = Disc.Groups[g];
    // This counts the buttons the configuration gives, while Built counts those the window really
    // made: with 5 here and 2 there, the note says that the window stopped before [Button3].
    const std::size_t shown = group.Reading->Buttons.size();
    // An error box ends the window's building, and with it the buttons, where it shows.
    if (Built[g].Buttons < shown)
      findings.Add(TSeverity::Note, 0,
                   ShownButtons(Built[g].Buttons) +
                       ", as the error box stops the window before [Button" +
                       std::to_string(Built[g].Buttons + 1) + "]",
                   group.Days);
    else
      findings.Add(TSeverity::Note, 0, ShownButtons(shown), group.Days);
    // WouldShow looks up dated keys by the clock, so the clock is put on a day of this group
    // before CheckLater runs.
    SetToday(group.Days.front());
    CheckLater(Disc, group, shown, findings);
  }
  findings.AddTo(Report);
}
