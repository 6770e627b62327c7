#pragma once
// What opening a file of the disc comes to, on this desktop and on Windows, judged from the
// file alone: nothing is opened.
#include <string>

#include "author/Names.h"

enum class TFileKind {
  Missing,
  Folder,
  NativeProgram,          // execute permission and an ELF or "#!" start
  ProgramWithoutExecute,  // an ELF or "#!" start, but no execute permission
  WindowsProgram,         // .exe, .com, .bat, .cmd, .msi, .pif, .scr
  Document,
};

TFileKind KindOfFile(const TResolvedName& Name);

// Whether Windows' shell can open a file of the kind.
bool OpensOnWindows(TFileKind Kind);

// "the program itself", "Files (org.gnome.Nautilus.desktop)", ...: what this desktop would
// start for it, or empty when nothing would.
std::string LinuxOpener(const TResolvedName& Name, TFileKind Kind);
// Why the desktop's application for it cannot be started here (it runs in a terminal and no
// terminal emulator is installed, its program is missing), or empty when it can, or when
// there is none.
std::string LinuxLaunchFailure(const TResolvedName& Name, TFileKind Kind);
// What Windows' shell would start for it.
std::string WindowsOpener(TFileKind Kind, const std::string& Name);
