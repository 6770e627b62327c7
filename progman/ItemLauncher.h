#pragma once
// How a Program Manager item's command line runs on a freedesktop desktop. The program name
// resolves with the Windows path rules: absolute names as they are, relative ones inside the
// item's working folder. A native program (an ELF file or a "#!" script that may be
// executed) runs directly with its arguments; any other file or folder opens through the
// desktop's handler (xdg-open), which takes no arguments. A plain name without a folder
// that names no file stays as given, for the desktop to search in PATH.
#include <optional>
#include <string>
#include <string_view>

struct ItemLaunch {
  std::string Program;        // the program name as the command line gives it, in UTF-8
  std::string Exec;           // the Exec key's words, quoted, before the value's escaping
  std::string WorkingFolder;  // the resolved working folder, or empty
};

// Nothing when the command line names no program, when a name carries a drive letter, the
// working folder is relative, a name with a folder part names no file, or a file that opens
// through the handler has arguments.
std::optional<ItemLaunch> ResolveItemLaunch(std::string_view CommandLine,
                                            std::string_view WorkingFolder);
