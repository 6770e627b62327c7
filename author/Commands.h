#pragma once
// The four commands; each returns the tool's exit status.
#include "author/Options.h"

constexpr int kNothingWrong = 0;
constexpr int kProblemsFound = 1;
constexpr int kCouldNotRun = 2;

int RunCheck(const TOptions& Options);
int RunPreview(const TOptions& Options);
int RunSimulate(const TOptions& Options);
int RunPack(const TOptions& Options);

// Says why the command could not run, on standard error; returns kCouldNotRun.
int CouldNotRun(const std::string& Why);
