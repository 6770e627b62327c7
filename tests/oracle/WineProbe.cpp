#include "tests/oracle/WineProbe.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"

std::string WineProbePath(const std::string& name) {
  const std::string path = std::string(DISCMENU_WINDOWS_BUILD) + "/oracle/" + name + ".exe";
  if (std::string(DISCMENU_WINDOWS_BUILD).empty() || !std::filesystem::exists(path)) return {};
  if (access("/usr/bin/wine", X_OK) != 0) return {};
  return path;
}

std::string WindowsPathOf(const std::string& linuxPath) {
  std::string path = "Z:" + std::filesystem::absolute(linuxPath).string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

WineRun RunWineProbe(const std::string& probe, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/wine", probe};
  for (const std::string& argument : arguments) command.push_back(WindowsPathOf(argument));
  const ProgramResult result = RunProgram(command);
  return {result.ExitStatus, result.Output};
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
