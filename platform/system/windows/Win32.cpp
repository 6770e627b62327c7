/*
 * Gives the rest of the program a set of Windows calls under plain types, so that callers pass
 * char strings, integers and void pointers and need no windows.h. File names go through WidePath
 * to the wide calls. Handles come back as opaque pointers, which the caller keeps and releases
 * through the matching call. StampOf, FileClockNow and ReadFileStart serve the profile cache
 * together: stamp and clock count in the same units, so the cache can tell how fresh a file was
 * when it was read. Functions named like a system call reach it with a leading "::"; without that
 * they would call themselves.
 */
#include "platform/system/windows/Win32.h"

#include "platform/backend/windows/SystemLibrary.h"
#include "platform/backend/windows/Win32.h"
// After windows.h, which they need.
#include <ddeml.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

#include "platform/system/Text.h"

namespace win32 {

namespace {

using backend::HandleOf;

// T is the structure behind a handle, not the handle type: HSZ is a pointer to HSZ__, so
// Handle<HSZ__> gives an HSZ and Handle<HCONV__> an HCONV.
template <typename T>
T* Handle(void* handle) {
  return static_cast<T*>(handle);
}

// A client-only instance is still told of disconnections and registrations; it has nothing
// to answer to them.
HDDEDATA CALLBACK IgnoreDdeEvent(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

}  // namespace

// A wave file whose path holds characters beyond the ANSI code page plays from memory: Wine's
// winmm opens the files it plays through their ANSI names, which find no such file. The memory
// lives until the next sound replaces it, having stopped the one that plays from it. A file
// too large to hold is left to winmm.
bool sndPlaySoundA(const char* name, unsigned flags) {
  // A null name stops the sound that is playing.
  if (!name) return ::sndPlaySoundW(nullptr, flags) != FALSE;
  const std::wstring path = WidePath(name);
  constexpr std::size_t kLargestWave = std::size_t{64} << 20;
  std::optional<std::string> wave;
  // A path the code page holds exactly leaves wave empty and so is played by name below.
  if (!WideToAnsiExactly(path)) wave = ReadFileStart(name, kLargestWave);
  // ReadFileStart stops at the limit, so a result of exactly 64 MiB (67,108,864 bytes) may be a
  // cut file and is not played from memory. A file that could not be read also goes to winmm by
  // its name.
  if (!wave || wave->size() == kLargestWave) return ::sndPlaySoundW(path.c_str(), flags) != FALSE;
  static std::string playing;
  ::sndPlaySoundW(nullptr, 0);
  playing = std::move(*wave);
  // With SND_MEMORY the first argument is the address of the wave's bytes, not text, so the cast
  // converts nothing.
  return ::sndPlaySoundW(reinterpret_cast<const wchar_t*>(playing.data()), flags | SND_MEMORY) !=
         FALSE;
}

// The shell is loaded when a button first opens something: loading it, and what it loads,
// would cost every start.
std::intptr_t ShellExecuteA(std::uint32_t window, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCmd) {
  // Looked up once for the whole run: a failure is remembered too, and later calls return the same
  // error without trying again.
  static const auto call = [] {
    decltype(&::ShellExecuteW) found = nullptr;
    if (const HMODULE shell = LoadSystemLibrary("shell32.dll"))
      FindFunction(shell, "ShellExecuteW", found);
    return found;
  }();
  // ShellExecute reports success with values above 32. This code is 32, so a caller's usual test
  // takes it for a failure.
  if (!call) return SE_ERR_DLLNOTFOUND;
  // Null stays null instead of becoming an empty string: to the shell, a null operation means the
  // file's default verb.
  const auto wide = [](const char* text) {
    return text ? std::optional<std::wstring>(WidePath(text)) : std::nullopt;
  };
  const auto pointer = [](const std::optional<std::wstring>& text) {
    return text ? text->c_str() : nullptr;
  };
  // These must be named variables, as the pointers handed to the call point into them.
  const auto verb = wide(operation), name = wide(file), arguments = wide(parameters),
             folder = wide(directory);
  return reinterpret_cast<std::intptr_t>(call(HandleOf(window), pointer(verb), pointer(name),
                                              pointer(arguments), pointer(folder), showCmd));
}

std::string ModuleFileName() {
  // The call cuts a path that does not fit and says so only by filling the whole buffer. The
  // wide form holds every folder name, also one of characters the ANSI code page lacks.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // Only a length below the buffer's size proves that the path is whole. A path of 300
    // characters fills the first 260, the buffer grows to 520, and the second call returns 300.
    if (length < buffer.size())
      return WideToMultiByte(CP_UTF8, std::wstring_view(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

Time GetLocalTime() {
  SYSTEMTIME t;
  ::GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

int GetSystemMetrics(int index) {
  return ::GetSystemMetrics(index);
}

bool IsFile(const char* name) {
  const DWORD attributes = ::GetFileAttributesW(WidePath(name).c_str());
  // A missing file and a folder both give false.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Nothing comes back when the file cannot be opened, is not on a disk or does not tell its size;
// an empty file gives an empty string. All three sharing flags are given so that other programs
// may write, rename or delete the file while it is open here.
std::optional<std::string> ReadFileStart(const char* name, std::size_t limit) {
  const HANDLE file = ::CreateFileW(WidePath(name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes;
  LARGE_INTEGER size;
  // The type check keeps out names that open a device or a pipe, where a read could wait for
  // input.
  if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size)) {
    // As large as the file says it is, growing if it grows meanwhile: never the whole limit
    // for a small file.
    constexpr std::size_t kGrowth = 64 * 1024;
    // The one byte more lets the end be seen without growing: a file of 100 bytes gets a buffer of
    // 101, the first read brings 100, and the next asks for one byte and gets none.
    std::string read(std::min<std::uint64_t>(limit, static_cast<std::uint64_t>(size.QuadPart) + 1),
                     '\0');
    std::size_t got = 0;
    DWORD count = 0;
    for (;;) {
      if (got == read.size()) {
        if (got >= limit) break;
        read.resize(std::min(limit, got + kGrowth));
      }
      // A failed read ends the loop just as the end of the file does, and what came before it is
      // kept.
      if (!::ReadFile(file, read.data() + got, static_cast<DWORD>(read.size() - got), &count,
                      nullptr) ||
          count == 0)
        break;
      got += count;
    }
    read.resize(got);
    bytes = std::move(read);
  }
  ::CloseHandle(file);
  return bytes;
}

namespace {

// The high half is widened before the shift, which would otherwise push it out of 32 bits. The
// result counts steps of 100 nanoseconds.
std::uint64_t Units(const FILETIME& time) {
  return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

}  // namespace

namespace {

// ntdll's call that tells a file's size, times and attributes by its name, opening nothing: a
// lookup asks it every time, and under Wine opening the file and asking its handle costs six
// calls to Wine's server and two path walks, about half a millisecond.
using TQueryFullAttributes = LONG(NTAPI*)(POBJECT_ATTRIBUTES, PFILE_NETWORK_OPEN_INFORMATION);

TQueryFullAttributes QueryFullAttributes() {
  static const TQueryFullAttributes query = [] {
    TQueryFullAttributes found = nullptr;
    // ntdll is loaded in every Windows process, so its handle is only asked for, and there is
    // nothing to release.
    if (const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll"))
      FindFunction(ntdll, "NtQueryFullAttributesFile", found);
    return found;
  }();
  return query;
}

// The whole name in the system's own name space: \??\C:\... or \??\UNC\server\share\...
std::wstring NtName(const char* name) {
  const std::wstring wide = WidePath(name);
  std::vector<wchar_t> full(MAX_PATH);
  for (;;) {
    // The system's own name space knows no current folder, no ".." and no forward slashes, so
    // these must be resolved first.
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return {};
    // On success the length leaves out the terminator and is below the size. When the buffer is
    // too small, it is the size needed with the terminator, so one resize to it is enough for the
    // next round.
    if (length < full.size()) {
      const std::wstring path(full.data(), length);
      if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\"))
        return L"\\??\\" + path.substr(4);
      if (path.starts_with(L"\\\\")) return L"\\??\\UNC\\" + path.substr(2);
      return L"\\??\\" + path;
    }
    full.resize(length);
  }
}

}  // namespace

std::optional<FileStamp> StampOf(const char* name) {
  const TQueryFullAttributes query = QueryFullAttributes();
  std::wstring ntName = NtName(name);
  // A UNICODE_STRING holds its length in bytes in 16 bits. 0xFFFE bytes are 32,767 characters; a
  // longer name would wrap round in the casts below and name another file.
  if (!query || ntName.empty() || ntName.size() * sizeof(wchar_t) > 0xFFFE) return std::nullopt;
  // This only points at the characters of ntName, which must stay unchanged until the query
  // returns.
  UNICODE_STRING text{static_cast<USHORT>(ntName.size() * sizeof(wchar_t)),
                      static_cast<USHORT>(ntName.size() * sizeof(wchar_t)), ntName.data()};
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
  FILE_NETWORK_OPEN_INFORMATION information;
  // Negative status values are failures. A folder counts as no file, as in IsFile.
  if (query(&attributes, &information) < 0 ||
      (information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(information.EndOfFile.QuadPart),
                   static_cast<std::uint64_t>(information.LastWriteTime.QuadPart),
                   static_cast<std::uint64_t>(information.ChangeTime.QuadPart)};
}

// The same scale as the write time in a FileStamp, so the two can be compared directly: two
// seconds are 20,000,000 units.
std::uint64_t FileClockNow() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  return Units(now);
}

int MessageBoxW(std::uint32_t owner, const wchar_t* text, const wchar_t* caption, unsigned flags) {
  return ::MessageBoxW(HandleOf(owner), text, caption, flags);
}

unsigned GetACP() {
  return ::GetACP();
}

std::wstring MultiByteToWide(unsigned codePage, std::string_view text) {
  return backend::MultiByteToWide(codePage, text);
}

std::string WideToMultiByte(unsigned codePage, std::wstring_view text) {
  // The system call treats a length of zero as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call only counts the bytes, the second writes them. With the length given, no
  // terminator is counted. The last two arguments must stay null, since the call rejects them for
  // CP_UTF8.
  std::string bytes(static_cast<std::size_t>(::WideCharToMultiByte(codePage, 0, text.data(), size,
                                                                   nullptr, 0, nullptr, nullptr)),
                    '\0');
  ::WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

unsigned DdeInitializeA(std::uint32_t* instance, void* callback, std::uint32_t commands) {
  static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
  // A caller without a callback gets the one that ignores events.
  auto* function = callback ? reinterpret_cast<PFNCALLBACK>(callback) : IgnoreDdeEvent;
  return ::DdeInitializeA(reinterpret_cast<DWORD*>(instance), function, commands, 0);
}

void* DdeCreateStringHandleA(std::uint32_t instance, const char* text, int codePage) {
  return ::DdeCreateStringHandleA(instance, text, codePage);
}

bool DdeFreeStringHandle(std::uint32_t instance, void* name) {
  return ::DdeFreeStringHandle(instance, Handle<HSZ__>(name)) != FALSE;
}

void* DdeConnect(std::uint32_t instance, void* service, void* topic) {
  return ::DdeConnect(instance, Handle<HSZ__>(service), Handle<HSZ__>(topic), nullptr);
}

std::uintptr_t DdeClientTransaction(const std::uint8_t* data, std::uint32_t size,
                                    void* conversation, void* item, unsigned format, unsigned type,
                                    std::uint32_t timeoutMs, std::uint32_t* result) {
  static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
  return reinterpret_cast<std::uintptr_t>(::DdeClientTransaction(
      const_cast<BYTE*>(data), size, Handle<HCONV__>(conversation), Handle<HSZ__>(item), format,
      type, timeoutMs, reinterpret_cast<DWORD*>(result)));
}

bool DdeDisconnect(void* conversation) {
  return ::DdeDisconnect(Handle<HCONV__>(conversation)) != FALSE;
}

bool DdeUninitialize(std::uint32_t instance) {
  return ::DdeUninitialize(instance) != FALSE;
}

std::string DdeQueryStringA(std::uint32_t instance, void* name) {
  char text[256];
  // The length leaves out the terminator and is 0 on failure, which gives an empty string. Text
  // beyond 255 characters would be cut.
  const DWORD length =
      ::DdeQueryStringA(instance, Handle<HSZ__>(name), text, sizeof text, CP_WINANSI);
  return std::string(text, length);
}

// Runs a whole conversation on an instance of its own, since string handles and conversations
// belong to the instance that made them. That is why service and topic come as text and not as
// handles.
bool DdeExecuteUnicode(const std::string& service, const std::string& topic,
                       std::wstring_view command, std::uint32_t timeoutMs, std::uint32_t* result) {
  if (result) *result = 0;
  // Zero asks for a new instance; any other value would mean one that exists already.
  DWORD instance = 0;
  if (::DdeInitializeW(&instance, IgnoreDdeEvent, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    return false;
  HSZ serviceName = ::DdeCreateStringHandleW(instance, Utf8ToWide(service).c_str(), CP_WINUNICODE);
  HSZ topicName = ::DdeCreateStringHandleW(instance, Utf8ToWide(topic).c_str(), CP_WINUNICODE);
  HCONV conversation = ::DdeConnect(instance, serviceName, topicName, nullptr);
  bool accepted = false;
  if (conversation) {
    // A string_view need not end in a null character, and the server is sent one, so the command
    // is copied. The size is in bytes: three characters and the terminator make 8.
    const std::wstring text(command);
    DWORD answer = 0;
    accepted = ::DdeClientTransaction(reinterpret_cast<BYTE*>(const_cast<wchar_t*>(text.c_str())),
                                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)),
                                      conversation, nullptr, CF_UNICODETEXT, XTYP_EXECUTE,
                                      timeoutMs, &answer) != nullptr;
    if (result) *result = answer;
    ::DdeDisconnect(conversation);
  }
  // The names are released after the conversation and before the instance they belong to, whether
  // or not the connection was made.
  if (serviceName) ::DdeFreeStringHandle(instance, serviceName);
  if (topicName) ::DdeFreeStringHandle(instance, topicName);
  ::DdeUninitialize(instance);
  return accepted;
}

std::optional<std::string> WideToAnsiExactly(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  // Without WC_NO_BEST_FIT_CHARS Windows would put a similar letter in place of a missing one,
  // such as a plain "a" for an accented one, and not report it, so altered text would pass as
  // exact.
  std::string bytes(
      static_cast<std::size_t>(::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                                     size, nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, &usedDefault);
  // One character without an exact match rejects the whole text. sndPlaySoundA needs only that
  // answer, while DdeClientTransaction in Dde.cpp also sends the bytes.
  if (usedDefault) return std::nullopt;
  return bytes;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  return backend::Utf8ToWide(utf8);
}

// Playing, opening, stamping and reading all convert names here, so that one name leads each of
// them to the same file.
std::wstring WidePath(std::string_view name) {
  return Utf8ToWide(PathToUtf8(name));
}

}  // namespace win32
