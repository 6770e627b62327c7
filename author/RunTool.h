#pragma once
// Runs one of the image tools (xorriso, mkfs.fat, mtools) directly, without a shell, and
// waits for it.
#include <string>
#include <vector>

struct TToolRun {
  bool Started = false;
  int Status = -1;     // the exit status; -1 when it did not end normally
  std::string Output;  // standard output and standard error, together
};

// Arguments[0] is looked for in PATH. An interruption ends the tool (Status -1). Environment
// entries ("NAME=value") are set on top of the tool's own; standard input is /dev/null.
TToolRun RunTool(const std::vector<std::string>& Arguments,
                 const std::vector<std::string>& Environment = {});
