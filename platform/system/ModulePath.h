#pragma once
#include <string>

// The full path of the running program's file, links resolved.
std::string ModuleFileName();

// Makes ModuleFileName answer with this file from now on, as though the program had been
// started from it: the author's tool reads a disc the way the menu placed there would.
void SetModuleFileName(std::string FileName);

// The folder part of a path, up to and including its last separator of this system ("/" on
// Linux; "\", "/" or the drive's ":" on Windows); empty when it has none.
std::string ExtractFilePath(const std::string& FileName);
