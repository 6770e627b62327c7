#include <windows.h>

#include <cwchar>
#include <unordered_map>

#include "platform/graphics/PictureCache.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/windows/Win32.h"

namespace {

// What opening the file tells: the name as the file system spells it (names differing in
// case find the same file), its volume and number, size and last write time.
std::optional<std::string> OpenedFileIdentity(const std::string& path) {
  // Asking about the file needs no access to its contents.
  const HANDLE file =
      CreateFileW(win32::WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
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

struct TKnownFile {
  win32::FileStamp Stamp;
  std::string Identity;
};

}  // namespace

// Opening a file costs Wine six calls to its server; asking its name costs none. So a name
// seen before keeps the identity its opening gave while the name still leads to a file of the
// same size and write and change times: a file rewritten, or another put in its place (which
// has a change time of that moment), is opened again. The name is asked first: a change after
// it shows at the next asking.
std::optional<std::string> PictureFileIdentity(const std::string& FileName) {
  static std::unordered_map<std::string, TKnownFile> known;  // by resolved name
  const std::string path = ResolveWindowsPath(FileName);
  const std::optional<win32::FileStamp> stamp = win32::StampOf(path.c_str());
  if (!stamp) return std::nullopt;
  const auto found = known.find(path);
  if (found != known.end() && found->second.Stamp == *stamp) return found->second.Identity;
  std::optional<std::string> identity = OpenedFileIdentity(path);
  if (identity)
    known.insert_or_assign(path, TKnownFile{*stamp, *identity});
  else if (found != known.end())
    known.erase(found);
  return identity;
}
