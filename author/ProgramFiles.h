#pragma once
// What pack reads from the menu programs it puts on a disc: which systems a program is for,
// what a Linux program needs of the machine it starts on, and the version it carries.
#include <string>
#include <vector>

struct TLinuxNeeds {
  bool Elf = false;                    // an x86-64 ELF program at all
  std::vector<std::string> Libraries;  // every shared library it names
  std::string NewestGlibc;             // of its C library symbol versions ("2.31"), or empty
};

TLinuxNeeds ReadLinuxNeeds(const std::string& Path);

// The GNU C library's own shared libraries, which every Linux has.
bool IsCLibrary(const std::string& Library);

// What the program needs beyond what the portable one asks of a desktop (glibc 2.31, the C
// library's own libraries and libX11), as a text for the author; empty when nothing.
std::string BeyondPortable(const TLinuxNeeds& Needs);

// The version the program carries: the Linux program's "@(#)discmenu VERSION" mark, the
// Windows program's version resource. Empty when it carries none.
std::string LinuxProgramVersion(const std::string& Path);
std::string WindowsProgramVersion(const std::string& Path);

// The processor a Windows program is for ("x86-64", "x86"); empty when it is no Windows
// program.
std::string WindowsProgramMachine(const std::string& Path);
