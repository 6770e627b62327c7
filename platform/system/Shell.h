#pragma once
// The shell's open call, with the meaning of the Windows call of the same name.
#include <cstdint>

using HWND = std::uint32_t;  // the window system's id of a window; 0 for none
constexpr int SW_SHOWNORMAL = 1;

// Opens the Windows-style file name with the desktop's program for it. The result is above
// 32 when a program was started for the file.
std::intptr_t ShellExecuteA(HWND Wnd, const char* Operation, const char* File,
                            const char* Parameters, const char* Directory, int ShowCmd);
