#include "platform/system/ModulePath.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// A disc's start script runs a copy of the program where the medium allows no programs at
// all (noexec), and names the disc's file here; the copy's own place means nothing.
constexpr char kCopiedFromVariable[] = "DISCMENU_COPIED_FROM";

// The kernel gives the resolved path; grow the buffer until it fits, however long.
std::string ReadLink(const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string& StandInFileName() {
  static std::string name;
  return name;
}

// The file mapped at the address, as the kernel names it (links resolved).
std::string MappedFile(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long start = 0, end = 0;
    if (sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2) continue;
    if (wanted < start || wanted >= end) continue;
    return ReadLink("/proc/self/map_files/" + line.substr(0, line.find(' ')));
  }
  return {};
}

std::string ReadModuleFileName() {
  if (const char* copiedFrom = getenv(kCopiedFromVariable)) {
    const std::string original = copiedFrom;
    unsetenv(kCopiedFromVariable);  // not handed on to the programs the menu opens
    if (!original.empty() && original[0] == '/') return original;
  }
  // Started as `ld-linux-x86-64.so.2 discmenu` (a disc whose files carry no execute bit), the
  // process's file is the loader, which then has no loader of its own: the program's file is
  // the one that holds this code.
  if (getauxval(AT_BASE) == 0) return MappedFile(reinterpret_cast<const void*>(&ReadLink));
  return ReadLink("/proc/self/exe");
}

}  // namespace

std::string ModuleFileName() {
  if (!StandInFileName().empty()) return StandInFileName();
  // Read once: the running program's file stays where it was started from, and the kernel
  // would name it "... (deleted)" once the disc's file went away.
  static const std::string name = ReadModuleFileName();
  return name;
}

void SetModuleFileName(std::string FileName) {
  StandInFileName() = std::move(FileName);
}

std::string ExtractFilePath(const std::string& FileName) {
  const std::size_t last = FileName.find_last_of('/');
  return last == std::string::npos ? std::string() : FileName.substr(0, last + 1);
}
