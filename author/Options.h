#pragma once
// The command line: "discmenu-author COMMAND DISC-FOLDER [options]".
#include <optional>
#include <string>

#include "author/Days.h"

struct TOptions {
  std::string Command;
  std::string Folder;
  std::string Output;  // -o
  bool Json = false;
  bool Help = false;
  bool Force = false;  // pack: write over what is there
  bool Sheet = false;
  bool LinuxOnly = false;  // pack: no Windows program, no autorun.inf
  std::optional<TDay> Date;
  std::size_t Hover = 0, Press = 0, Hint = 0;  // button numbers from 1; 0 for none
  std::string Program, WindowsProgram;
};

// The options, or the reason they cannot be read.
bool ParseOptions(int argc, char** argv, TOptions& Options, std::string& Error);

// The help text of the command, or of the tool for an empty one.
const char* HelpText(const std::string& Command);
