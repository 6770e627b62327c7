#pragma once
// The command line: "discmenu-author COMMAND DISC-FOLDER [options]".
#include <optional>
#include <string>
#include <vector>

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
  // pack: the images, and what goes on the disc
  std::string Iso, UsbImage, Label;
  std::size_t SizeMB = 0;            // of the stick image; 0 for large enough
  bool KnownMachine = false;         // take a Linux program that needs more than the portable one
  std::vector<std::string> Exclude;  // shell patterns on paths in the disc folder
  bool Version = false;
};

// The options, or the reason they cannot be read.
bool ParseOptions(int argc, char** argv, TOptions& Options, std::string& Error);

// The help text of the command, or of the tool for an empty one.
const char* HelpText(const std::string& Command);
