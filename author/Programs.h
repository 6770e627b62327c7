#pragma once
// Where pack finds the menu programs it puts on a disc: the file given on the command line;
// else the one beside discmenu-author itself, as an installation keeps them together; else
// the one of the build discmenu-author was built in.
#include <string>

// Empty when there is none; Given is the command line's choice, which must exist.
std::string FindLinuxProgram(const std::string& Given);
std::string FindWindowsProgram(const std::string& Given);
