#pragma once
// What becomes of an "#Install" item: whether Program Manager on this desktop (progman)
// accepts it, and whether its command line still names something once the disc is out.
#include <string>
#include <vector>

struct TProgmanAnswer {
  bool Accepted = false;
  std::string Refused;  // the first text progman refuses
  std::string Exec;     // the item's command, as the menu entry runs it
};

// The texts carried out by progman's own code on a throwaway menu of the tool's own: the
// user's menu is not touched.
TProgmanAnswer AskProgman(const std::vector<std::string>& Texts);

// Why the install section's File names nothing once the disc is out (a relative name, a
// file of the disc itself, a drive letter), or empty when it names an installed program.
std::string InstallFileProblem(const std::string& DiscFolder, const std::string& File);
