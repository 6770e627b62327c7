#pragma once
// The files pack copies from a disc folder: every entry but those the author excludes and
// those pack writes itself, each checked for what a disc or stick can hold.
#include <cstdint>
#include <string>
#include <vector>

enum class TEntryKind { File, Folder, Link };

struct TDiscEntry {
  std::string Relative;  // from the disc folder, "/" between folders
  std::string Source;    // the path to read it from
  TEntryKind Kind = TEntryKind::File;
  std::uintmax_t Size = 0;  // of a file
  std::string LinkTarget;   // a kept link's own text
};

struct TDiscFiles {
  std::vector<TDiscEntry> Entries;    // folders before what they hold, names in byte order
  std::vector<std::string> Problems;  // each naming its file; nothing is packed while any
  std::uintmax_t Bytes() const;
};

// Whether Relative is one of Patterns: a shell pattern on the whole relative path, or on
// a folder of it (so "src" and "src/*" both leave out a folder and all it holds); a pattern
// without "/" is matched against the names alone, at any depth ("*.psd").
bool IsExcluded(const std::string& Relative, const std::vector<std::string>& Patterns);

// What pack writes itself (the programs, their start files and their licences); the
// folder's own files of these names are left out.
bool IsPackedFile(const std::string& Relative);

// How links are taken: kept as links (a folder copy, Rock Ridge), or replaced by what they
// name (for file systems without links, and for Windows, which reads none).
enum class TLinks { Keep, Follow };

// The disc folder's entries. A link must stay inside the folder and lead to a file or a
// folder that does not hold it; pipes, devices and files that cannot be read are problems.
TDiscFiles ListDiscFiles(const std::string& Folder, const std::vector<std::string>& Exclude,
                         TLinks Links);
