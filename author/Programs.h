#pragma once
// Where pack finds the menu programs it puts on a disc: the file given on the command line;
// else those installed with discmenu-author (in ../lib/discmenu/ as its package keeps them,
// or beside it); else the portable Linux program of make dist, and the Windows program of
// the Windows build discmenu-author was configured with. Of these, the first portable Linux
// program is taken, and only where there is none the first at all (which pack refuses).
#include <string>

// Empty when there is none; Given is the command line's choice, which must exist.
std::string FindLinuxProgram(const std::string& Given);
std::string FindWindowsProgram(const std::string& Given);

// Where make dist lays out the portable Linux program, for telling the author.
std::string DistFolder();
