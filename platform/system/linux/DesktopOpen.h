#pragma once
// Opening a file the way the desktop opens it, with the result codes of the Windows shell:
// above 32 means a program was started for the file.
#include <string>

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
constexpr int kShellOpened = 42;

// A native program (execute permission and an ELF or "#!" start, judged by its contents,
// since disc file systems often mark every file executable) is started directly, without
// arguments; everything else goes to the desktop's default handler for it. Never through a
// shell, and never waiting for the program that was started.
int OpenWithDesktop(const std::string& path);

// Whether the file starts as a native program does: an ELF header or "#!".
bool StartsAsNativeProgram(const std::string& path);
