#include "platform/system/windows/Win32.h"

#include "platform/backend/windows/Win32.h"
// After windows.h, which they need.
#include <ddeml.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <vector>

namespace win32 {

namespace {

using backend::HandleOf;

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

bool sndPlaySoundA(const char* name, unsigned flags) {
  return ::sndPlaySoundA(name, flags) != FALSE;
}

std::intptr_t ShellExecuteA(std::uint32_t window, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCmd) {
  return reinterpret_cast<std::intptr_t>(
      ::ShellExecuteA(HandleOf(window), operation, file, parameters, directory, showCmd));
}

std::uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* fallback,
                                       char* buffer, std::uint32_t size, const char* fileName) {
  return ::GetPrivateProfileStringA(section, key, fallback, buffer, size, fileName);
}

std::string ModuleFileName() {
  // The call cuts a path that does not fit and says so only by filling the whole buffer.
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::string(buffer.data(), length);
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
  const DWORD attributes = ::GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int MessageBoxA(std::uint32_t owner, const char* text, const char* caption, unsigned flags) {
  return ::MessageBoxA(HandleOf(owner), text, caption, flags);
}

unsigned DdeInitializeA(std::uint32_t* instance, void* callback, std::uint32_t commands) {
  static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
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

}  // namespace win32
