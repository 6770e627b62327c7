#include "tests/support/SparseFile.h"

#include <windows.h>
#include <winioctl.h>

#include <system_error>

// Not std::filesystem::resize_file: MinGW's C library refuses to grow a file by more than
// the volume's free space, though the hole takes none of it.
void MakeSparse(const std::filesystem::path& path, std::uint64_t size) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  DWORD returned = 0;
  const bool made =
      file != INVALID_HANDLE_VALUE &&
      DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr) &&
      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  const DWORD error = GetLastError();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!made)
    throw std::filesystem::filesystem_error("cannot make a sparse file", path,
                                            std::error_code(int(error), std::system_category()));
}
