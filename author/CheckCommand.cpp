/*
 * Reads the disc folder, runs the checks on it and prints the report as JSON or text. The exit
 * code tells whether the report has problems, whichever form was printed.
 */
#include "author/Check.h"
#include "author/Commands.h"

int RunCheck(const TOptions& Options) {
  const TDisc disc = ReadDisc(Options.Folder);
  // An empty Folder is how ReadDisc's result shows that the path given is no folder.
  if (disc.Folder.empty()) return CouldNotRun("'" + Options.Folder + "' is no folder");
  TReport report;
  CheckDisc(disc, report);
  CheckUnnamedFiles(disc, Options.Exclude, report);
  if (Options.Json)
    report.WriteJson(stdout);
  else
    report.WriteText(stdout);
  return report.HasProblems() ? kProblemsFound : kNothingWrong;
}
