#include <windows.h>

#include <cwchar>

#include "platform/graphics/PictureCache.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/windows/Win32.h"

std::optional<std::string> PictureFileIdentity(const std::string& FileName) {
  const std::string path = ResolveWindowsPath(FileName);
  // Asking about the file needs no access to its contents.
  const HANDLE file =
      CreateFileW(win32::WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  // The name as the file system spells it: names differing in case find the same file.
  wchar_t spelled[MAX_PATH + 8];
  const DWORD length = GetFinalPathNameByHandleW(file, spelled, MAX_PATH + 8, FILE_NAME_NORMALIZED);
  const bool known = GetFileType(file) == FILE_TYPE_DISK &&
                     GetFileInformationByHandle(file, &info) && length > 0 && length < MAX_PATH + 8;
  CloseHandle(file);
  if (!known) return std::nullopt;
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
