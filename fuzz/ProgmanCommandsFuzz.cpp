// Any bytes may arrive on the bus. Besides not crashing, a parsed text must never yield a
// command name other than letters or an argument with a control character, since both go
// on into file contents.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progman/CommandText.h"

namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<ProgmanCommand>> commands = ParseCommandText(text);
  if (!commands) return 0;
  if (commands->empty()) std::abort();
  for (const ProgmanCommand& command : *commands) {
    if (command.Name.empty()) std::abort();
    for (const char c : command.Name) {
      if (!IsLetter(c)) std::abort();
    }
    for (const std::string& argument : command.Arguments) {
      for (const char c : argument) {
        if (IsControl(c)) std::abort();
      }
    }
  }
  return 0;
}
