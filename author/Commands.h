#pragma once
// The commands; each returns the tool's exit status.
#include "author/Options.h"

constexpr int kNothingWrong = 0;
constexpr int kProblemsFound = 1;
constexpr int kCouldNotRun = 2;

int RunCheck(const TOptions& Options);
int RunPreview(const TOptions& Options);
int RunSimulate(const TOptions& Options);
int RunPack(const TOptions& Options);
int RunNew(const TOptions& Options);
int RunButton(const TOptions& Options);
// preview --watch: the real menu on the desktop, started again on every change of the disc.
int RunWatch(const TOptions& Options);

// Says why the command could not run, on standard error (and as JSON on standard output
// when JSON was asked for); returns kCouldNotRun.
int CouldNotRun(const std::string& Why);
