#pragma once
// The shell's open call, with the meaning of the Windows call of the same name.
#include <cstdint>

// The window system's id of a window (on Windows the handle's value, which is 32 bits wide
// even in 64-bit programs); 0 for none.
using HWND = std::uint32_t;
constexpr int SW_SHOWNORMAL = 1;

// Opens the Windows-style file name with the desktop's program for it. The result is above
// 32 when a program was started for the file.
std::intptr_t ShellExecuteA(HWND Wnd, const char* Operation, const char* File,
                            const char* Parameters, const char* Directory, int ShowCmd);
