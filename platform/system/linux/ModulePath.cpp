#include "platform/system/ModulePath.h"

#include <unistd.h>

#include <vector>

namespace {

std::string ReadModuleFileName() {
  // The kernel gives the resolved path; grow the buffer until it fits, however long.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string ModuleFileName() {
  // Read once: the running program's file stays where it was started from, and the kernel
  // would name it "... (deleted)" once the disc's file went away.
  static const std::string name = ReadModuleFileName();
  return name;
}

std::string ExtractFilePath(const std::string& FileName) {
  const std::size_t last = FileName.find_last_of('/');
  return last == std::string::npos ? std::string() : FileName.substr(0, last + 1);
}
