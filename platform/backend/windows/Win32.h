#pragma once
// windows.h for the backend's files, without the macros that rename our own members.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef CreateWindow

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

// A window's id is its handle: window handles are 32-bit values on 64-bit Windows too, so
// that the layers above can pass them on to the system's own calls (a message box's owner).
inline std::uint32_t IdOf(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}
inline HWND HandleOf(std::uint32_t id) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(id)));
}

// Text of that code page as the wide calls take it; the system services convert through it.
inline std::wstring MultiByteToWide(unsigned codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)),
      L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}
inline std::wstring Utf8ToWide(std::string_view utf8) {
  return MultiByteToWide(CP_UTF8, utf8);
}

}  // namespace backend
