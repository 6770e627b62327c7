#pragma once
// The checks of a disc folder, each of one kind of fault.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "author/Days.h"
#include "author/Disc.h"
#include "author/Report.h"

// Findings that hold on some days only: collected per day, then reported once each, with
// the days on which they hold when that is not every day.
class TDayFindings {
 public:
  void Add(TSeverity Severity, int Line, const std::string& Message, const std::vector<TDay>& Days);
  void AddTo(TReport& Report) const;

 private:
  std::map<std::tuple<int, TSeverity, std::string>, std::vector<TDay>> FDays;
};

// What the menu's window came to on the days of one group.
struct TBuiltMenu {
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::size_t Buttons = 0;  // made before the window was done or an error stopped it
  std::optional<std::string> ErrorBox;
};

// The window built by the launcher's code for each group of days.
std::vector<TBuiltMenu> BuildMenus(const TDisc& Disc);

void CheckFolder(const TDisc& Disc, TReport& Report);
void CheckKeys(const TDisc& Disc, TReport& Report);
void CheckValues(const TDisc& Disc, TReport& Report);
void CheckButtons(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report);
void CheckNames(const TDisc& Disc, TReport& Report);
void CheckPictures(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report);
void CheckSounds(const TDisc& Disc, TReport& Report);
void CheckActions(const TDisc& Disc, TReport& Report);
void CheckWindow(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report);
void CheckWindowAtTwice(const TDisc& Disc, const std::vector<TBuiltMenu>& Built, TReport& Report);

// The files pack would copy (all but those excluded) that nothing in the configuration
// names, as notes.
void CheckUnnamedFiles(const TDisc& Disc, const std::vector<std::string>& Exclude, TReport& Report);

// Every check, in that order.
void CheckDisc(const TDisc& Disc, TReport& Report);
