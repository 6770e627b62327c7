#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureCache.h"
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

// The path the file was found at, and its device, file number, size and times of change.
std::string IdentityOf(const std::string& path, const struct stat& info) {
  return path + '\n' + std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
         std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
         std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ctim.tv_sec) + '.' +
         std::to_string(info.st_ctim.tv_nsec);
}

// What exists as written opens with one call; anything else takes the walk. Not blocking
// keeps a named pipe from holding the start-up.
int OpenForReading(const std::string& FileName, std::string& path) {
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  path = FileName;
  if (FileName.find('\\') == std::string::npos) {
    const int fd = ::open(FileName.c_str(), flags);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
  }
  path = ResolveWindowsPath(FileName);
  return ::open(path.c_str(), flags);
}

}  // namespace

std::optional<std::string> PictureFileIdentity(const std::string& FileName) {
  struct stat info {};
  std::string path = FileName;
  const bool plain = FileName.find('\\') == std::string::npos;
  if (!plain || (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))) {
    path = ResolveWindowsPath(FileName);
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return IdentityOf(path, info);
}

// The file's size comes with its identity, so a file that does not grow is read by one call.
TPictureFile ReadIdentifiedPictureFile(const std::string& FileName) {
  std::string path;
  const FileDescriptor file(OpenForReading(FileName, path));
  struct stat info {};
  // Only plain files are pictures.
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    throw EFOpenError(FileName);

  // A sparse file may claim gigabytes at no cost to the disc.
  if (static_cast<std::uintmax_t>(info.st_size) > kLargestPictureFile) throw EOutOfResources();
  TPictureFile read{std::vector<std::uint8_t>(static_cast<std::size_t>(info.st_size)),
                    IdentityOf(path, info)};
  std::vector<std::uint8_t>& bytes = read.Bytes;
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EReadError();
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return read;
}

std::vector<std::uint8_t> ReadPictureFile(const std::string& FileName) {
  return ReadIdentifiedPictureFile(FileName).Bytes;
}
