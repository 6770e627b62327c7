#pragma once
// The menu programs pack puts on a disc, as it reports them to the author.
#include <cstdint>
#include <cstdio>
#include <string>

#include "author/Options.h"

struct TPackedProgram {
  std::string File;  // its name on the disc
  std::string Path;  // where it was taken from; empty for none
  std::uintmax_t Size = 0;
  std::string Version;  // empty when it carries none
  std::string Systems;  // what it starts on
};

struct TPackedPrograms {
  TPackedProgram Linux, Windows;
  std::string Licenses;  // the Linux program's licences folder beside it; empty for none
};

// The programs the options ask for; empty when found, else why there are none fit to pack.
std::string FindPackedPrograms(const TOptions& Options, TPackedPrograms& Programs);

// One line per program: file, size, version, systems, and where it came from.
void WritePrograms(const TPackedPrograms& Programs, std::FILE* Out);
std::string JsonPrograms(const TPackedPrograms& Programs);
