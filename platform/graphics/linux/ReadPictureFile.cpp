#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureCache.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/linux/FoundFile.h"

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

constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// What exists as written opens with one call; anything else takes the walk. Not blocking
// keeps a named pipe from holding the start-up.
int OpenForReading(const std::string& FileName, std::string& path) {
  path = FileName;
  if (FileName.find('\\') == std::string::npos) {
    const int fd = ::open(FileName.c_str(), kOpenFlags);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
  }
  path = ResolveWindowsPath(FileName);
  return ::open(path.c_str(), kOpenFlags);
}

// Only plain files are pictures; a sparse file may claim gigabytes at no cost to the disc.
std::size_t PictureFileSize(const struct stat& info, const std::string& FileName) {
  if (!S_ISREG(info.st_mode)) throw EFOpenError(FileName);
  if (static_cast<std::uintmax_t>(info.st_size) > kLargestPictureFile) throw EOutOfResources();
  return static_cast<std::size_t>(info.st_size);
}

// The file's size comes with its identity, so a file that does not grow is read by one call.
TPictureFile ReadDescribed(int fd, const std::string& path, const std::string& FileName) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw EFOpenError(FileName);
  TPictureFile read{std::vector<std::uint8_t>(PictureFileSize(info, FileName)),
                    IdentityOf(path, info)};
  std::vector<std::uint8_t>& bytes = read.Bytes;
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + filled, bytes.size() - filled, off_t(filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EReadError();
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return read;
}

// The look just before found the file, its size and identity: a read of one byte more than
// that size tells that the file still has it. One of another size has changed since, and
// is asked again.
TPictureFile ReadFound(const TFoundFile& found, const std::string& FileName) {
  const std::size_t size = PictureFileSize(found.Status, FileName);
  const FileDescriptor file(::open(found.Path.c_str(), kOpenFlags));
  if (file.Get() < 0) throw EFOpenError(FileName);
  std::vector<std::uint8_t> bytes(size + 1);
  if (::read(file.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(size))
    return ReadDescribed(file.Get(), found.Path, FileName);
  bytes.resize(size);
  return {std::move(bytes), IdentityOf(found.Path, found.Status)};
}

}  // namespace

std::optional<std::string> PictureFileIdentity(const std::string& FileName) {
  const std::optional<TFoundFile> found = LookUpFile(FileName);
  if (!found || !S_ISREG(found->Status.st_mode)) {
    ForgetFoundFile();
    return std::nullopt;
  }
  NoteFoundFile(FileName, found->Path, found->Status);
  return IdentityOf(found->Path, found->Status);
}

TPictureFile ReadIdentifiedPictureFile(const std::string& FileName) {
  if (const std::optional<TFoundFile> found = TakeFoundFile(FileName))
    return ReadFound(*found, FileName);
  std::string path;
  const FileDescriptor file(OpenForReading(FileName, path));
  if (file.Get() < 0) throw EFOpenError(FileName);
  return ReadDescribed(file.Get(), path, FileName);
}

std::vector<std::uint8_t> ReadPictureFile(const std::string& FileName) {
  return ReadIdentifiedPictureFile(FileName).Bytes;
}
