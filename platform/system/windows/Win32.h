#pragma once
// The Windows calls that the Windows forms of the system services forward to. Our headers
// declare functions under the Win32 names, so <windows.h> stays out of every file that
// includes them: only Win32.cpp sees it, and these forwarders take plain types.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

bool sndPlaySoundA(const char* name, unsigned flags);
// window: a window handle's 32-bit value, 0 for none.
std::intptr_t ShellExecuteA(std::uint32_t window, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCmd);
// The whole path, however long, in UTF-8.
std::string ModuleFileName();
struct Time {
  std::uint16_t year, month, day, hour, minute, second;
};
Time GetLocalTime();
int GetSystemMetrics(int index);
// Whether the name is an existing file that is not a folder.
bool IsFile(const char* name);
// The first Limit bytes of the file, or nothing when it is missing or no file on a disk (a
// folder, a device, a pipe) or cannot be read.
std::optional<std::string> ReadFileStart(const char* name, std::size_t limit);
// What tells a file's versions apart without reading it: its size and its last write and
// change times (100-nanosecond units). The change time moves also when a program puts the
// last write time back, and a file put in the name's place (renamed there, made anew) has one
// of that moment.
struct FileStamp {
  std::uint64_t size = 0, written = 0, changed = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the name is no file (missing, a folder).
std::optional<FileStamp> StampOf(const char* name);
// The system's time, in the units of a file's times (GetSystemTimeAsFileTime).
std::uint64_t FileClockNow();
int MessageBoxW(std::uint32_t owner, const wchar_t* text, const wchar_t* caption, unsigned flags);

unsigned GetACP();
// Text between a code page and UTF-16, by MultiByteToWideChar and WideCharToMultiByte.
std::wstring MultiByteToWide(unsigned codePage, std::string_view text);
std::string WideToMultiByte(unsigned codePage, std::wstring_view text);
// The text in the system's code page, or nothing when a character of it is not there.
std::optional<std::string> WideToAnsiExactly(std::wstring_view text);
// UTF-8 text, as the layers above hand it to the desktop, for the Unicode ("W") calls.
std::wstring Utf8ToWide(std::string_view utf8);
// A file's name for the Unicode calls: the program's folder (UTF-8) and a name from the
// configuration by the rule of all its text, UTF-8 where it is Unicode text, else the system's
// code page (what the ANSI calls read it in); see PathToUtf8. The forwarders of the calls that
// take names (files, sounds, the shell) use it.
std::wstring WidePath(std::string_view name);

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
std::string DdeQueryStringA(std::uint32_t instance, void* name);
// One execute transaction of the text in UTF-16 on a conversation of a Unicode instance of its
// own (DdeInitializeW, names in CP_WINUNICODE) with the service and topic; whether the server
// took it. result, when given, receives DDE_FACK or 0.
bool DdeExecuteUnicode(const std::string& service, const std::string& topic,
                       std::wstring_view command, std::uint32_t timeoutMs, std::uint32_t* result);

}  // namespace win32
