#pragma once
// A shared library opened at its first use rather than at start-up: the menu must be on
// the screen at once, and libraries such as GIO cost milliseconds and megabytes to load
// that only a click on a button needs.
#include <dlfcn.h>

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
  ~SharedLibrary() = default;  // kept loaded: what it started may still call back into it
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // The function of that name, typed as the declaration `Function` of the library's header.
  template <auto& Function>
  auto Find(const char* name) const -> decltype(&Function) {
    return handle_ ? reinterpret_cast<decltype(&Function)>(dlsym(handle_, name)) : nullptr;
  }

 private:
  void* handle_;
};
