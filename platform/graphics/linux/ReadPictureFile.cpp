#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/system/WindowsPath.h"

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// What exists as written opens with one call; anything else takes the walk.
int OpenForReading(const std::string& FileName) {
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  if (FileName.find('\\') == std::string::npos) {
    const int fd = ::open(FileName.c_str(), flags);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
  }
  return ::open(ResolveWindowsPath(FileName).c_str(), flags);
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& FileName) {
  // Not blocking keeps a named pipe from holding the start-up; only plain files are pictures.
  const FileDescriptor file(OpenForReading(FileName));
  struct stat info {};
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    throw EFOpenError(FileName);

  // A sparse file may claim gigabytes at no cost to the disc.
  if (static_cast<std::uintmax_t>(info.st_size) > kLargestPictureFile) throw EOutOfResources();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {  // the file grew
      if (bytes.size() >= kLargestPictureFile) throw EOutOfResources();
      bytes.resize(bytes.size() + 4096);
    }
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EReadError();
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}
