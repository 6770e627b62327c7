/*
 * Turns a command line into the words of an Exec key by looking at what is on disc. The line is
 * split, the program name becomes a path where a base for it is known, and what is found there
 * decides between running it, handing it to xdg-open, keeping the bare name or refusing.
 */
#include "progman/ItemLauncher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/system/Text.h"
#include "platform/system/WindowsPath.h"
#include "progman/DesktopEntry.h"
#include "progman/WindowsCommandLine.h"

namespace {

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool IsAbsolute(std::string_view name) {
  return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

bool HasFolderPart(std::string_view name) {
  return name.find_first_of("/\\") != std::string::npos;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// An ELF file or a "#!" script that this user may execute.
bool IsNativeProgram(const std::string& path) {
  struct stat info;
  // A folder usually has execute permission too; the regular-file test keeps it out, so that it
  // goes to xdg-open.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(path.c_str(), X_OK) != 0)
    return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[4] = {};
  const ssize_t got = read(fd, head, sizeof head);
  close(fd);
  return (got == 4 && std::string_view(head, 4) ==
                          "\x7f"
                          "ELF") ||
         (got >= 2 && head[0] == '#' && head[1] == '!');
}

std::string ExecWords(const std::vector<std::string>& words) {
  std::string exec;
  for (const std::string& word : words) {
    if (!exec.empty()) exec += ' ';
    exec += QuoteExecArgument(word);
  }
  return exec;
}

}  // namespace

std::optional<ItemLaunch> ResolveItemLaunch(std::string_view CommandLine,
                                            std::string_view WorkingFolder) {
  std::vector<std::string> words = SplitCommandLine(WholeAnsiToUtf8(CommandLine));
  if (words.empty() || words[0].empty() || HasDrive(words[0])) return std::nullopt;
  const std::string folder = WholeAnsiToUtf8(WorkingFolder);
  if (!folder.empty() && !IsAbsolute(folder)) return std::nullopt;
  // Program is copied before words is changed below, so a default title comes from the name as
  // given and not from the path or from xdg-open.
  ItemLaunch launch{words[0], {}, folder.empty() ? std::string() : ResolveWindowsPath(folder)};

  // Stays empty for a relative name without a working folder, which skips both file checks: "tool"
  // is then kept for PATH, while "bin/tool" is refused.
  std::string path;
  if (IsAbsolute(words[0])) {
    path = ResolveWindowsPath(words[0]);
  } else if (!folder.empty()) {
    path = ResolveWindowsPath(folder + "/" + words[0]);
  }
  if (!path.empty() && IsNativeProgram(path)) {
    words[0] = path;
  } else if (!path.empty() && Exists(path)) {
    if (words.size() > 1) return std::nullopt;
    words = {"xdg-open", path};
  } else if (HasFolderPart(words[0])) {
    return std::nullopt;
  }
  launch.Exec = ExecWords(words);
  return launch;
}
