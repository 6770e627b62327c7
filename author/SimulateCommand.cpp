// simulate: what every button would do on every distinct day, done by nothing.
#include <algorithm>
#include <cstdio>

#include "author/Commands.h"
#include "author/Disc.h"
#include "author/Json.h"
#include "author/MenuSession.h"
#include "author/Outcomes.h"

namespace {

// One button's record with what its sounds and actions would come to. AltRuns looks at Open alone,
// so it can be asked before OpenAlt is filled in; CanFail needs both.
struct TButtonOutcome {
  TButtonRecord Record;
  TSoundOutcome Enter, Leave, Click;
  TActionOutcome Open, OpenAlt;
  // As the menu does: a failed Open is followed by OpenAlt, an empty one included.
  bool AltRuns() const { return Open.Kind != "none" && Open.MayFail; }
  // The click can end with nothing done.
  bool CanFail() const { return AltRuns() && OpenAlt.MayFail; }
};

struct TDayOutcome {
  std::vector<TDay> Days;
  std::string Caption;
  TSoundOutcome Start, End;
  std::vector<TButtonOutcome> Buttons;
};

TDayOutcome Simulate(const TDisc& Disc, const TDayGroup& Group) {
  // The day must be set before the session opens, since the caption, sounds and records are taken
  // from that session. One day answers for the whole group.
  SetToday(Group.Days.front());
  const TMenuSession session;
  TDayOutcome day{Group.Days,
                  session.Caption(),
                  SoundOutcome(Disc.Folder, session.SoundStart()),
                  SoundOutcome(Disc.Folder, session.SoundEnd()),
                  {}};
  for (const TButtonRecord& r : session.Records()) {
    // OpenAlt stays empty at first, because the way it is worked out depends on AltRuns, which
    // needs Open.
    TButtonOutcome b{r,
                     SoundOutcome(Disc.Folder, r.SoundEnter),
                     SoundOutcome(Disc.Folder, r.SoundExit),
                     SoundOutcome(Disc.Folder, r.SoundClick),
                     ActionOutcome(Disc.Folder, *Disc.Ini, r.Open),
                     {}};
    // An OpenAlt the click would not reach is worked out all the same: the JSON output shows it,
    // with "open_alt_runs" false.
    b.OpenAlt = b.AltRuns() ? FallbackOutcome(Disc.Folder, *Disc.Ini, r.OpenAlt)
                            : ActionOutcome(Disc.Folder, *Disc.Ini, r.OpenAlt);
    day.Buttons.push_back(std::move(b));
  }
  return day;
}

// A day's lines, in blocks: the caption, the two sounds and each button.
using TBlocks = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Fills in one or two "%s"; with only one in the format, B goes unused. Text beyond 4095 bytes is
// cut off.
std::string Format(const char* Format, const std::string& A, const std::string& B = "") {
  char text[4096];
  std::snprintf(text, sizeof text, Format, A.c_str(), B.c_str());
  return text;
}

std::vector<std::string> ButtonLines(std::size_t N, const TButtonOutcome& B) {
  std::vector<std::string> lines{Format("  Button%s \"%s\"", std::to_string(N), B.Record.Hint),
                                 Format("    enter: %s", Describe(B.Enter)),
                                 Format("    leave: %s", Describe(B.Leave))};
  if (B.Record.SoundClick.empty())
    lines.push_back("    click: no sound; then");
  else
    lines.push_back(Format("    click: %s, played to its end; then", Describe(B.Click)));
  lines.push_back(Format("      Open %s", Describe(B.Open)));
  // The reason is given only for an "open" that names a file; for the others the Describe line has
  // to do.
  if (B.Open.Kind == "open" && B.Open.MayFail && !B.Open.File.empty())
    lines.push_back(Format("        it fails here: %s", B.Open.Failure));
  // Unlike the JSON output, the text leaves out an OpenAlt that would not run.
  if (B.AltRuns()) {
    lines.push_back(Format("      then OpenAlt %s", Describe(B.OpenAlt)));
    if (B.OpenAlt.Kind == "open" && B.OpenAlt.MayFail && !B.OpenAlt.File.empty())
      lines.push_back(Format("        it fails here: %s", B.OpenAlt.Failure));
  }
  return lines;
}

TBlocks BlocksOf(const TDayOutcome& Day) {
  // The names are the keys by which WriteText matches one day's blocks with another's. These three
  // come first on each day and the buttons follow in order, which WriteText relies on to find the
  // buttons a day lacks.
  TBlocks blocks{{"caption", {Format("  caption: \"%s\"", Day.Caption)}},
                 {"opening", {Format("  opening: %s", Describe(Day.Start))}},
                 {"closing",
                  {Format("  closing: %s%s", Describe(Day.End),
                          Day.End.Name.empty() ? "" : ", played to its end")}}};
  for (std::size_t n = 0; n < Day.Buttons.size(); ++n)
    blocks.push_back({"Button" + std::to_string(n + 1), ButtonLines(n + 1, Day.Buttons[n])});
  return blocks;
}

// The days of most days whole; every other day only where it differs from them.
void WriteText(const std::vector<TDayOutcome>& Days) {
  if (Days.empty()) return;
  // Only a larger group takes over, so the earliest wins a tie: with groups of 2, 5 and 5 days,
  // main is 1.
  std::size_t main = 0;
  for (std::size_t d = 1; d < Days.size(); ++d)
    if (Days[d].Days.size() > Days[main].Days.size()) main = d;
  const TBlocks usual = BlocksOf(Days[main]);
  std::printf("On %s:\n", DescribeDays(Days[main].Days).c_str());
  for (const auto& [name, lines] : usual)
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  for (std::size_t d = 0; d < Days.size(); ++d) {
    if (d == main) continue;
    std::printf("On %s, what differs:\n", DescribeDays(Days[d].Days).c_str());
    const TBlocks blocks = BlocksOf(Days[d]);
    for (const auto& [name, lines] : blocks) {
      const auto same = std::find_if(usual.begin(), usual.end(),
                                     [&](const auto& block) { return block.first == name; });
      // A block is left out only when all its lines match. A button the usual days do not have
      // finds no match and is printed whole.
      if (same != usual.end() && same->second == lines) continue;
      for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    }
    // Blocks past this day's count can only be buttons. With 5 buttons usually and 3 today, there
    // are 8 blocks against 6, so indexes 6 and 7 report Button4 and Button5.
    for (std::size_t n = blocks.size(); n < usual.size(); ++n)
      std::printf("  %s does not show\n", usual[n].first.c_str());
  }
}

void WriteJson(const std::vector<TDayOutcome>& Days) {
  std::printf("{\"days\": [");
  for (std::size_t d = 0; d < Days.size(); ++d) {
    const TDayOutcome& day = Days[d];
    std::string dates;
    for (const TDay& one : day.Days) dates += (dates.empty() ? "" : ", ") + JsonString(one.Label());
    // The comma goes in front of every entry but the first, so none is left over at the end, and
    // no days at all still give a valid empty array.
    std::printf(
        "%s\n {\"on\": %s, \"dates\": [%s], \"caption\": %s, \"start\": %s, \"end\": %s, "
        "\"buttons\": [",
        d ? "," : "", JsonString(DescribeDays(day.Days)).c_str(), dates.c_str(),
        JsonString(day.Caption).c_str(), Json(day.Start).c_str(), Json(day.End).c_str());
    for (std::size_t n = 0; n < day.Buttons.size(); ++n) {
      const TButtonOutcome& b = day.Buttons[n];
      std::printf(
          "%s\n  {\"button\": %zu, \"hint\": %s, \"enter\": %s, \"leave\": %s, "
          "\"click\": %s, \"open\": %s, \"open_alt\": %s, \"open_alt_runs\": %s}",
          n ? "," : "", n + 1, JsonString(b.Record.Hint).c_str(), Json(b.Enter).c_str(),
          Json(b.Leave).c_str(), Json(b.Click).c_str(), Json(b.Open).c_str(),
          Json(b.OpenAlt).c_str(), b.AltRuns() ? "true" : "false");
    }
    std::printf("]}");
  }
  std::printf("\n]}\n");
}

}  // namespace

int RunSimulate(const TOptions& Options) {
  const TDisc disc = ReadDisc(Options.Folder);
  // An empty Folder is how ReadDisc's result shows that there is nothing to simulate.
  if (disc.Folder.empty()) return CouldNotRun("'" + Options.Folder + "' is no folder");
  std::vector<TDayOutcome> days;
  for (const TDayGroup& group : disc.Groups) {
    if (Options.Date) {
      bool has = false;
      for (const TDay& d : group.Days) has = has || d == *Options.Date;
      if (!has) continue;
      // The group is cut down to the date asked for, so Simulate sets that very day instead of the
      // group's first, and the output names it alone.
      days.push_back(Simulate(disc, {group.Reading, {*Options.Date}}));
      continue;
    }
    days.push_back(Simulate(disc, group));
  }
  if (Options.Json)
    WriteJson(days);
  else
    WriteText(days);
  // One button that can end with nothing done, on any simulated day, decides the exit code,
  // whichever output was chosen. Sounds do not count here, as CanFail looks only at Open and
  // OpenAlt.
  for (const TDayOutcome& day : days)
    for (const TButtonOutcome& b : day.Buttons)
      if (b.CanFail()) return kProblemsFound;
  return kNothingWrong;
}
