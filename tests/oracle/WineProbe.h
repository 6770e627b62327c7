#pragma once
// Runs the Windows build's probe programs under Wine, in the prefix the test's environment
// names (WINEPREFIX), and reads the file of answers each one writes.
#include <string>
#include <vector>

// The probe's .exe in the Windows build, or the empty text when that build or Wine is missing.
std::string WineProbePath(const std::string& name);
// How Wine names a Linux path: on drive Z:, with "\" between folders.
std::string WindowsPathOf(const std::string& linuxPath);
// Runs the probe with the arguments, which it reads as Windows paths; the probe's status and
// what Wine printed when it failed.
struct WineRun {
  int ExitStatus;
  std::string Output;
};
WineRun RunWineProbe(const std::string& probe, const std::vector<std::string>& arguments);
// Ends the Wine server of the prefix, and the programs it serves, and waits for them.
void EndWineServer();
std::vector<std::string> ReadLines(const std::string& file);
