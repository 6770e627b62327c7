#include "platform/system/Shell.h"

#include "platform/system/windows/Win32.h"

// The window ids of the Windows program are its window handles.
std::intptr_t ShellExecuteA(HWND Wnd, const char* Operation, const char* File,
                            const char* Parameters, const char* Directory, int ShowCmd) {
  return win32::ShellExecuteA(Wnd, Operation, File, Parameters, Directory, ShowCmd);
}
