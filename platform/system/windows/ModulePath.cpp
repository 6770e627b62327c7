/*
 * Gives the program's own path, asked for once and then kept, and cuts paths down to their folder.
 */
#include "platform/system/ModulePath.h"

#include "platform/system/windows/Win32.h"

std::string ModuleFileName() {
  static const std::string name = win32::ModuleFileName();
  return name;
}

std::string ExtractFilePath(const std::string& FileName) {
  const std::size_t last = FileName.find_last_of("\\/:");
  return last == std::string::npos ? std::string() : FileName.substr(0, last + 1);
}
