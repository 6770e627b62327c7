#pragma once
// The command line: "discmenu-author COMMAND DISC-FOLDER [options]", or "button TEXT".
#include <optional>
#include <string>
#include <vector>

#include "author/Days.h"

struct TOptions {
  std::string Command;
  std::string Folder;
  std::string Text;    // button: the button's text
  std::string Output;  // -o
  bool Json = false;
  bool Help = false;
  bool Force = false;  // pack: write over what is there
  bool Sheet = false;
  bool LinuxOnly = false;  // pack: no Windows program, no autorun.inf
  std::optional<TDay> Date;
  std::string Locale;  // --locale: the user's language, whose ANSI code page text is read in
  std::size_t Hover = 0, Press = 0, Hint = 0;  // button numbers from 1; 0 for none
  std::string Program, WindowsProgram;
  // pack: the images, and what goes on the disc
  std::string Iso, UsbImage, Label;
  std::size_t SizeMB = 0;            // of the stick image; 0 for large enough
  bool KnownMachine = false;         // take a Linux program that needs more than the portable one
  std::vector<std::string> Exclude;  // shell patterns on paths in the disc folder
  bool Version = false;
  bool Watch = false;                 // preview: the real menu, started again on each change
  std::string Scale;                  // preview: as a desktop at that scale shows it
  std::string Title, Buttons, Style;  // new, button
  int Width = 0, Height = 0;          // button: 0 for the size the text needs
};

// Why the command line cannot be read; with the usage when it was not understood at all.
struct TOptionsError {
  std::string Text;
  bool ShowUsage = true;
};

// The options, or the reason they cannot be read.
bool ParseOptions(int argc, char** argv, TOptions& Options, TOptionsError& Error);

// The help text of the command, or of the tool for an empty one.
const char* HelpText(const std::string& Command);
