// simulate: what every button would do on every distinct day, done by nothing.
#include <cstdio>

#include "author/Commands.h"
#include "author/Disc.h"
#include "author/Json.h"
#include "author/MenuSession.h"
#include "author/Outcomes.h"

namespace {

struct TButtonOutcome {
  TButtonRecord Record;
  TSoundOutcome Enter, Leave, Click;
  TActionOutcome Open, OpenAlt;
  bool AltRuns() const { return Open.Kind != "none" && Open.MayFail && !OpenAlt.Action.empty(); }
  // The click can end with nothing done.
  bool CanFail() const {
    if (Open.Kind == "none") return false;
    if (!Open.MayFail) return false;
    return OpenAlt.Action.empty() || OpenAlt.MayFail;
  }
};

struct TDayOutcome {
  std::vector<TDay> Days;
  std::string Caption;
  TSoundOutcome Start, End;
  std::vector<TButtonOutcome> Buttons;
};

TDayOutcome Simulate(const TDisc& Disc, const TDayGroup& Group) {
  SetToday(Group.Days.front());
  const TMenuSession session;
  TDayOutcome day{Group.Days,
                  session.Caption(),
                  SoundOutcome(Disc.Folder, session.SoundStart()),
                  SoundOutcome(Disc.Folder, session.SoundEnd()),
                  {}};
  for (const TButtonRecord& r : session.Records())
    day.Buttons.push_back(
        {r, SoundOutcome(Disc.Folder, r.SoundEnter), SoundOutcome(Disc.Folder, r.SoundExit),
         SoundOutcome(Disc.Folder, r.SoundClick), ActionOutcome(Disc.Folder, *Disc.Ini, r.Open),
         ActionOutcome(Disc.Folder, *Disc.Ini, r.OpenAlt)});
  return day;
}

void WriteText(const std::vector<TDayOutcome>& Days) {
  for (const TDayOutcome& day : Days) {
    std::printf("On %s: \"%s\"\n", DescribeDays(day.Days).c_str(), day.Caption.c_str());
    std::printf("  opening: %s\n", Describe(day.Start).c_str());
    std::printf("  closing: %s%s\n", Describe(day.End).c_str(),
                day.End.Name.empty() ? "" : ", played to its end");
    for (std::size_t n = 0; n < day.Buttons.size(); ++n) {
      const TButtonOutcome& b = day.Buttons[n];
      std::printf("  Button%zu \"%s\"\n", n + 1, b.Record.Hint.c_str());
      std::printf("    enter: %s\n", Describe(b.Enter).c_str());
      std::printf("    leave: %s\n", Describe(b.Leave).c_str());
      if (b.Record.SoundClick.empty())
        std::printf("    click: no sound; then\n");
      else
        std::printf("    click: %s, played to its end; then\n", Describe(b.Click).c_str());
      std::printf("      Open %s\n", Describe(b.Open).c_str());
      if (b.Open.Kind == "open" && b.Open.MayFail && !b.Open.File.empty())
        std::printf("        it fails: %s\n", b.Open.Failure.c_str());
      if (b.AltRuns()) std::printf("      then OpenAlt %s\n", Describe(b.OpenAlt).c_str());
    }
  }
}

void WriteJson(const std::vector<TDayOutcome>& Days) {
  std::printf("{\"days\": [");
  for (std::size_t d = 0; d < Days.size(); ++d) {
    const TDayOutcome& day = Days[d];
    std::string dates;
    for (const TDay& one : day.Days) dates += (dates.empty() ? "" : ", ") + JsonString(one.Label());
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
  if (disc.Folder.empty()) return CouldNotRun("'" + Options.Folder + "' is no folder");
  std::vector<TDayOutcome> days;
  for (const TDayGroup& group : disc.Groups) {
    if (Options.Date) {
      bool has = false;
      for (const TDay& d : group.Days) has = has || d == *Options.Date;
      if (!has) continue;
      days.push_back(Simulate(disc, {group.Reading, {*Options.Date}}));
      continue;
    }
    days.push_back(Simulate(disc, group));
  }
  if (Options.Json)
    WriteJson(days);
  else
    WriteText(days);
  for (const TDayOutcome& day : days)
    for (const TButtonOutcome& b : day.Buttons)
      if (b.CanFail()) return kProblemsFound;
  return kNothingWrong;
}
