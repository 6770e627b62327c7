#include "platform/system/Shell.h"

#include "platform/backend/Backend.h"
#include "platform/system/WindowsPath.h"

std::intptr_t ShellExecuteA(HWND, const char*, const char* File, const char*, const char*, int) {
  return backend::Current().OpenFile(ResolveWindowsPath(File ? File : ""));
}
