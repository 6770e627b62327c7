#pragma once
// What the last look for a file by its name found (FileExists, a picture's identity), kept
// for the reading that follows it: the menu looks for each picture just before it loads it,
// and the reading then needs neither the walk of a Windows-style name nor a second look at
// the file. One a thread, taken by the next reading whatever its name.
//
// A file changed between the look and the reading is read as it is then; if its size did
// not change, it is known by the identity the look found, as a file changed between a
// reading's own look and its read would be. The next look sees the change.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

struct TFoundFile {
  std::string Path;  // as the name resolved
  struct stat Status;
};

// The file a name stands for, as written or by the walk of a Windows-style name, and what
// stat says of it (WindowsPath.cpp).
std::optional<TFoundFile> LookUpFile(std::string_view name);

// Kept for a reading of this name; a look that found nothing forgets what the last one found.
void NoteFoundFile(std::string_view Name, std::string Path, const struct stat& Status);
void ForgetFoundFile();

// What the last look found when it was for this name; forgotten either way.
std::optional<TFoundFile> TakeFoundFile(std::string_view Name);
