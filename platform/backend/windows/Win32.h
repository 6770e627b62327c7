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

namespace backend {

// A window's id is its handle: window handles are 32-bit values on 64-bit Windows too, so
// that the layers above can pass them on to the system's own calls (a message box's owner).
inline std::uint32_t IdOf(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}
inline HWND HandleOf(std::uint32_t id) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(id)));
}

}  // namespace backend
