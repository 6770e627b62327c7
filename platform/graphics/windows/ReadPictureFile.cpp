// Picture files on Windows: their reading and what tells a file's versions apart.
//
// Opening a file costs Wine six calls to its server; asking about a name costs none. So each
// file is opened once, to be read, and its identity comes from that opening; a name seen
// before keeps that identity while the name still leads to a file of the same size and write
// and change times: a file rewritten, or another put in its place (which has a change time of
// that moment), is opened and read again. The name is asked first: a change after it shows at
// the next asking.
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <unordered_map>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureCache.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/windows/Win32.h"

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The name as the file system spells it (names differing in case find the same file), the
// file's volume and number, size and last write time.
std::optional<std::string> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  wchar_t spelled[MAX_PATH + 8];
  const DWORD length = GetFinalPathNameByHandleW(file, spelled, MAX_PATH + 8, FILE_NAME_NORMALIZED);
  if (!GetFileInformationByHandle(file, &info) || length == 0 || length >= MAX_PATH + 8)
    return std::nullopt;
  const auto number = [](DWORD high, DWORD low) {
    return std::to_string((static_cast<unsigned long long>(high) << 32) | low);
  };
  // Vista's ANSI form counts the terminating NUL in the length; later ones do not.
  return win32::WideToMultiByte(CP_UTF8, std::wstring_view(spelled, wcsnlen(spelled, length))) +
         '\n' + std::to_string(info.dwVolumeSerialNumber) + ':' +
         number(info.nFileIndexHigh, info.nFileIndexLow) + ':' +
         number(info.nFileSizeHigh, info.nFileSizeLow) + ':' +
         number(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
}

// Only files on a disk are pictures: a pipe or a device would hold the start-up.
bool IsDiskFile(HANDLE file) {
  return file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK;
}

struct TKnownFile {
  win32::FileStamp Stamp;
  std::string Identity;
};

std::unordered_map<std::string, TKnownFile>& KnownFiles() {  // by resolved name
  static std::unordered_map<std::string, TKnownFile> known;
  return known;
}

void Remember(const std::string& path, const std::optional<win32::FileStamp>& stamp,
              const std::optional<std::string>& identity) {
  if (stamp && identity)
    KnownFiles().insert_or_assign(path, TKnownFile{*stamp, *identity});
  else
    KnownFiles().erase(path);
}

HANDLE OpenForReading(const std::string& path, DWORD access, DWORD sharing) {
  return CreateFileW(win32::WidePath(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::vector<std::uint8_t> ReadOpened(HANDLE file, const std::string& FileName) {
  LARGE_INTEGER size{};
  if (!IsDiskFile(file) || !GetFileSizeEx(file, &size)) throw EFOpenError(FileName);
  // A sparse file may claim gigabytes at no cost to the disc.
  if (static_cast<std::uint64_t>(size.QuadPart) > kLargestPictureFile) throw EOutOfResources();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {  // the file grew
      if (bytes.size() >= kLargestPictureFile) throw EOutOfResources();
      bytes.resize(bytes.size() + 4096);
    }
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + filled, wanted, &got, nullptr)) throw EReadError();
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& FileName) {
  // Others may read the file meanwhile, not change it.
  const FileHandle file(
      OpenForReading(ResolveWindowsPath(FileName), GENERIC_READ, FILE_SHARE_READ));
  return ReadOpened(file.Get(), FileName);
}

TPictureFile ReadIdentifiedPictureFile(const std::string& FileName) {
  const std::string path = ResolveWindowsPath(FileName);
  const std::optional<win32::FileStamp> stamp = win32::StampOf(path.c_str());
  const FileHandle file(OpenForReading(path, GENERIC_READ, FILE_SHARE_READ));
  TPictureFile read{{}, IsDiskFile(file.Get()) ? IdentityOf(file.Get()) : std::nullopt};
  read.Bytes = ReadOpened(file.Get(), FileName);
  // A file that changed while it was read is another file's picture.
  if (stamp != win32::StampOf(path.c_str())) read.Identity.reset();
  Remember(path, stamp, read.Identity);
  return read;
}

std::optional<std::string> PictureFileIdentity(const std::string& FileName) {
  const std::string path = ResolveWindowsPath(FileName);
  const std::optional<win32::FileStamp> stamp = win32::StampOf(path.c_str());
  if (!stamp) return std::nullopt;
  const auto found = KnownFiles().find(path);
  if (found != KnownFiles().end() && found->second.Stamp == *stamp) return found->second.Identity;
  // Asking about the file needs no access to its contents.
  const FileHandle file(OpenForReading(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE));
  const std::optional<std::string> identity =
      IsDiskFile(file.Get()) ? IdentityOf(file.Get()) : std::nullopt;
  Remember(path, stamp, identity);
  return identity;
}
