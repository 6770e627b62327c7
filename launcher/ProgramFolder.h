#pragma once
#include <string>

// The folder of the running program's file, ending in its separator.
std::string ProgramFolder();

// Plays a wave file named relative to the program folder; an empty name plays nothing.
void PlayProgramSound(const std::string& Name, unsigned Flags);
