/*
 * Opens a file by resolving its Windows-style name and passing the path to the opener, which a
 * caller may replace.
 */
#include "platform/system/Shell.h"

#include "platform/system/WindowsPath.h"
#include "platform/system/linux/DesktopOpen.h"
#include "platform/system/linux/ShellOpener.h"

TShellOpener& ShellOpener() {
  static TShellOpener opener = OpenWithDesktop;
  return opener;
}

std::intptr_t ShellExecuteA(HWND, const char*, const char* File, const char*, const char*, int) {
  return ShellOpener()(ResolveWindowsPath(File ? File : ""));
}
