#include "platform/system/WindowsPath.h"

#include "platform/system/windows/Win32.h"

// Windows resolves its own names: the name as the calls take it, up to its first NUL.
std::string ResolveWindowsPath(std::string_view name) {
  return std::string(name.substr(0, name.find('\0')));
}

bool FileExists(std::string_view name) {
  return win32::IsFile(ResolveWindowsPath(name).c_str());
}
