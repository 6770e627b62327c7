/*
 * Replaces and removes files only after comparing their first line with the expected mark. A write
 * makes the folders, checks what is at the path, and then renames a finished temporary file over
 * it. The mark it expects is the first line of the new text, so that line must stay the same from
 * one write to the next.
 */
#include "progman/OwnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace {

bool MakeFolders(const std::string& folder) {
  // The search starts at 1 to pass the leading slash: /a/b makes /a, then /a/b. EEXIST is also
  // reported for a plain file, which the stat at the end catches.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool NothingAt(const std::string& path) {
  struct stat info;
  // With lstat a dangling link counts as something there, so it is not replaced.
  return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

bool WriteThroughTemporary(const std::string& folder, const std::string& path,
                           const std::string& text) {
  std::string temporary = folder + "/.progman-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file with mode 0600, hence the fchmod. The fsync comes before the rename
  // so that a crash does not leave unfinished content under the final name.
  const bool written = WriteAll(fd, text) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace

bool IsOwnFile(const std::string& Path, const std::string& Mark) {
  struct stat info;
  if (lstat(Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // The path may change after the lstat: O_NOFOLLOW then refuses a link, and O_NONBLOCK keeps a
  // FIFO from holding up the open.
  const int fd = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  // One byte more than the mark, for the newline: a longer first line that merely starts with the
  // mark does not match.
  std::string head(Mark.size() + 1, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  return got == head.size() && head == Mark + '\n';
}

bool WriteOwnFile(const std::string& Path, const std::string& Text) {
  const std::size_t slash = Path.rfind('/');
  const std::size_t newline = Text.find('\n');
  if (slash == std::string::npos || newline == std::string::npos) return false;
  const std::string folder = Path.substr(0, slash);
  if (!MakeFolders(folder)) return false;
  if (!NothingAt(Path) && !IsOwnFile(Path, Text.substr(0, newline))) return false;
  return WriteThroughTemporary(folder, Path, Text);
}

bool RemoveOwnFile(const std::string& Path, const std::string& Mark) {
  return IsOwnFile(Path, Mark) && unlink(Path.c_str()) == 0;
}
