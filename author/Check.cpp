/*
 * Runs the checks of a disc folder in a fixed order and gathers what they find in one report.
 * BuildMenus first builds the launcher's window for each group of days, and the checks of buttons,
 * pictures and window share that result. TDayFindings merges equal findings from several groups,
 * so that AddTo can report them once with their days.
 */
#include "author/Check.h"

#include <algorithm>

#include "author/MenuSession.h"

// Line, severity and message together are the key, so the same fault found in several groups
// becomes one entry with the days of them all. Days may come in twice; AddTo sorts that out.
void TDayFindings::Add(TSeverity Severity, int Line, const std::string& Message,
                       const std::vector<TDay>& Days) {
  auto& days = FDays[{Line, Severity, Message}];
  days.insert(days.end(), Days.begin(), Days.end());
}

void TDayFindings::AddTo(TReport& Report) const {
  const auto& all = DaysOfTheYear();
  // The map's order makes the findings come out by line, then severity, then message.
  for (const auto& [key, days] : FDays) {
    const auto& [line, severity, message] = key;
    // In the year's order, each once.
    std::vector<TDay> sorted;
    for (const TDay& day : all)
      if (std::find(days.begin(), days.end(), day) != days.end()) sorted.push_back(day);
    std::string text = message;
    // As many days as the year has means that the finding holds daily, and the days are left out.
    if (sorted.size() != all.size()) text += " (on " + DescribeDays(sorted) + ")";
    Report.Add({kConfigName, line, severity, text});
  }
}

std::vector<TBuiltMenu> BuildMenus(const TDisc& Disc) {
  std::vector<TBuiltMenu> built;
  for (const TDayGroup& group : Disc.Groups) {
    // The first day stands for the whole group, which must not be empty. The clock has to be set
    // before the session is made, since what the window shows depends on the date.
    SetToday(group.Days.front());
    const TMenuSession session;
    std::optional<std::string> box;
    // The session ends with each turn of the loop, so the text of its error box is copied out.
    if (session.ErrorBox()) box = session.ErrorBox()->Text;
    // One entry is added for each group, in the order of Disc.Groups; CheckButtons relies on that
    // when it pairs the two by index.
    built.push_back({session.ClientWidth(), session.ClientHeight(), session.Buttons().size(), box});
  }
  return built;
}

namespace {

void CheckConfiguration(const TDisc& Disc, TReport& Report) {
  const std::vector<TBuiltMenu> built = BuildMenus(Disc);
  CheckKeys(Disc, Report);
  CheckValues(Disc, Report);
  CheckButtons(Disc, built, Report);
  CheckNames(Disc, Report);
  CheckPictures(Disc, built, Report);
  CheckSounds(Disc, Report);
  CheckActions(Disc, Report);
  CheckWindow(Disc, built, Report);
  CheckWindowAtTwice(Disc, built, Report);
}

}  // namespace

void CheckDisc(const TDisc& Disc, TReport& Report) {
  CheckFolder(Disc, Report);
  // Without a readable configuration there is nothing further to check, and CheckFolder has
  // already reported the reason.
  if (Disc.ConfigReadable) CheckConfiguration(Disc, Report);
  // This comes after the checks, which file their findings under kConfigName.
  Report.RenameFile(kConfigName, Disc.ConfigFile);
}
