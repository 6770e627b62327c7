#pragma once
// Runs a program by its argument list, no shell between, and collects what it printed.
#include <string>
#include <vector>

struct ProgramResult {
  int ExitStatus;      // -1 when it could not be started or did not exit normally
  std::string Output;  // standard output and standard error together
};

ProgramResult RunProgram(const std::vector<std::string>& Arguments);
