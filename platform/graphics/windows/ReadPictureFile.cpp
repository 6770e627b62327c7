#include <windows.h>

#include <cstdint>

#include "platform/graphics/Graphic.h"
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

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& FileName) {
  // Others may read the file meanwhile, not change it. Only files on a disk are pictures: a
  // pipe or a device would hold the start-up.
  const FileHandle file(CreateFileW(win32::WidePath(ResolveWindowsPath(FileName)).c_str(),
                                    GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (file.Get() == INVALID_HANDLE_VALUE || GetFileType(file.Get()) != FILE_TYPE_DISK ||
      !GetFileSizeEx(file.Get(), &size))
    throw EFOpenError(FileName);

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
    if (!ReadFile(file.Get(), bytes.data() + filled, wanted, &got, nullptr)) throw EReadError();
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}
