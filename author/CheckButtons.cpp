// Which buttons show, and where the column ends.
#include <algorithm>

#include "author/Check.h"
#include "platform/system/TextCase.h"

namespace {

std::string ShownButtons(std::size_t count) {
  if (count == 0) return "no button shows";
  if (count == 1) return "1 button shows: [Button1]";
  return std::to_string(count) + " buttons show: [Button1] to [Button" + std::to_string(count) +
         "]";
}

// The number of a section named "Button" and digits without a leading zero, else 0.
std::size_t ButtonNumber(const std::string& Name) {
  if (Name.size() <= 6 || !SameText(Name.substr(0, 6), "Button") || Name[6] == '0') return 0;
  const std::string digits = Name.substr(6);
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return 0;
  return std::stoul(digits);
}

}  // namespace

void CheckButtons(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report) {
  TDayFindings findings;
  for (std::size_t g = 0; g < Disc.Groups.size(); ++g) {
    const TDayGroup& group = Disc.Groups[g];
    const TMenuReading& reading = *group.Reading;
    const std::size_t shown = reading.Buttons.size();
    // An error box ends the window's building, and with it the buttons, where it shows.
    if (Built[g].Buttons < shown)
      findings.Add(TSeverity::Note, 0,
                   ShownButtons(Built[g].Buttons) +
                       ", as the error box stops the window before [Button" +
                       std::to_string(Built[g].Buttons + 1) + "]",
                   group.Days);
    else
      findings.Add(TSeverity::Note, 0, ShownButtons(shown), group.Days);
    bool later = false;
    for (const TListedSection& section : Disc.Listing->Sections()) {
      const std::size_t n = ButtonNumber(section.Name);
      if (n <= shown + 1 || !Disc.Listing->Readable(section)) continue;
      later = true;
      findings.Add(TSeverity::Warning, section.Line,
                   "[" + section.Name + "] never shows: the buttons end at [" +
                       reading.End.Section + "], as " + reading.End.Reason,
                   group.Days);
    }
    if (reading.End.Line != 0 && (later || Disc.Listing->FindSection(reading.End.Section)))
      findings.Add(TSeverity::Warning, reading.End.Line,
                   "the buttons end here, at [" + reading.End.Section + "]: " + reading.End.Reason,
                   group.Days);
  }
  findings.AddTo(Report);
}
