#pragma once
// How a name from the configuration finds its file on the disc.
#include <string>

enum class TNameMatch {
  Exact,         // as written, "/" between folders
  Backslash,     // as written once "\" is read as a folder separator
  IgnoringCase,  // only without regard to case
  Missing,
};

struct TResolvedName {
  TNameMatch Match = TNameMatch::Missing;
  std::string Path;  // the Linux path the menu uses
  bool Folder = false;
};

// The name, relative to the disc folder, as the menu resolves it.
TResolvedName ResolveName(const std::string& DiscFolder, const std::string& Name);

// The longest path the menu hands the shell or the sound service; the disc's folder comes
// first, at least "D:\" on Windows.
constexpr std::size_t kLongestPath = 255;
constexpr std::size_t kShortestDiscFolder = 3;
