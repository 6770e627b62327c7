#pragma once
// The Windows calls that the Windows forms of the system services forward to. Our headers
// declare functions under the Win32 names, so <windows.h> stays out of every file that
// includes them: only Win32.cpp sees it, and these forwarders take plain types.
#include <cstdint>
#include <string>
#include <string_view>

namespace win32 {

bool sndPlaySoundA(const char* name, unsigned flags);
// window: a window handle's 32-bit value, 0 for none.
std::intptr_t ShellExecuteA(std::uint32_t window, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCmd);
std::uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* fallback,
                                       char* buffer, std::uint32_t size, const char* fileName);
// The whole path, however long.
std::string ModuleFileName();
struct Time {
  std::uint16_t year, month, day, hour, minute, second;
};
Time GetLocalTime();
int GetSystemMetrics(int index);
// Whether the name is an existing file that is not a folder.
bool IsFile(const char* name);
int MessageBoxA(std::uint32_t owner, const char* text, const char* caption, unsigned flags);

unsigned GetACP();
// Text between a code page and UTF-16, by MultiByteToWideChar and WideCharToMultiByte.
std::wstring MultiByteToWide(unsigned codePage, std::string_view text);
std::string WideToMultiByte(unsigned codePage, std::wstring_view text);

// The DDE management library; handles travel as plain pointers.
unsigned DdeInitializeA(std::uint32_t* instance, void* callback, std::uint32_t commands);
void* DdeCreateStringHandleA(std::uint32_t instance, const char* text, int codePage);
bool DdeFreeStringHandle(std::uint32_t instance, void* name);
void* DdeConnect(std::uint32_t instance, void* service, void* topic);
std::uintptr_t DdeClientTransaction(const std::uint8_t* data, std::uint32_t size,
                                    void* conversation, void* item, unsigned format, unsigned type,
                                    std::uint32_t timeoutMs, std::uint32_t* result);
bool DdeDisconnect(void* conversation);
bool DdeUninitialize(std::uint32_t instance);

}  // namespace win32
