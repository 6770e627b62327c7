#pragma once
// A system DLL that few runs need, loaded at its first need rather than at every start, and
// by its full path in the system folder: never from the program's own folder, which is the
// disc's.
#include <windows.h>

#include <string>

inline HMODULE LoadSystemLibrary(const char* name) {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryA((std::string(folder, length) + "\\" + name).c_str());
}

// The library's function of that name, as the type of call; null when it has none.
template <typename Call>
void FindFunction(HMODULE library, const char* name, Call& call) {
  // Through the generic function type, which every function pointer converts from and to.
  call = reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
