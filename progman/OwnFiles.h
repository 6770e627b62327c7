#pragma once
// The files that progman owns in the user's menu folders. Each begins with a mark line of
// its own; a file is replaced or removed only when it begins with that line, so a file that
// progman did not write is never touched. Files are written whole: a temporary file beside
// the target is renamed over it, so an interrupted write leaves the old file or none.
#include <string>

// Writes the text, whose first line is its mark, creating missing folders; false when
// another file is in the way or the write fails.
bool WriteOwnFile(const std::string& Path, const std::string& Text);

// True when the path is a regular file that begins with the mark line.
bool IsOwnFile(const std::string& Path, const std::string& Mark);

// Removes the file when it is one of ours with the mark; false when there was none.
bool RemoveOwnFile(const std::string& Path, const std::string& Mark);
