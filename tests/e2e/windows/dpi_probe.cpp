// Tells a window that it went onto a monitor of another DPI, as Windows does when it is moved
// there: dpi_probe CAPTION DPI LEFT TOP RIGHT BOTTOM sends the program's window of that
// caption WM_DPICHANGED with the DPI and the suggested rectangle. The rectangle is written
// into the window's own process first, where the message's pointer is read. Status 1 when
// no such window came within ten seconds or the message could not be sent.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: dpi_probe CAPTION DPI LEFT TOP RIGHT BOTTOM\n");
    return 2;
  }
  const std::string caption = argv[1];
  const std::wstring wide(caption.begin(), caption.end());
  const int dpi = std::atoi(argv[2]);
  const RECT suggested{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                       std::atoi(argv[6])};
  HWND window = nullptr;
  for (int tries = 0; tries < 100 && !window; ++tries) {
    window = FindWindowW(L"discmenu", wide.c_str());
    if (!window) Sleep(100);
  }
  if (!window) return 1;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return 1;
  void* there =
      VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  DWORD_PTR answer = 0;
  const bool sent =
      there && WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr) &&
      SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                          reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG, 10000, &answer);
  // The rectangle stays: the window may read it again while handling the message.
  CloseHandle(process);
  return sent ? 0 : 1;
}
