/*
 * Keeps the latest lookup in a thread-local slot, which noting a file fills and taking one
 * empties, so no lock is needed.
 */
#include "platform/system/linux/FoundFile.h"

namespace {

struct TLastLook {
  std::string Name;
  std::optional<TFoundFile> Found;
};

TLastLook& LastLook() {
  thread_local TLastLook look;
  return look;
}

}  // namespace

void NoteFoundFile(std::string_view Name, std::string Path, const struct stat& Status) {
  TLastLook& look = LastLook();
  look.Name = Name;
  look.Found = TFoundFile{std::move(Path), Status};
}

void ForgetFoundFile() {
  LastLook().Found.reset();
}

std::optional<TFoundFile> TakeFoundFile(std::string_view Name) {
  TLastLook& look = LastLook();
  std::optional<TFoundFile> found = std::move(look.Found);
  // Moving from an optional leaves it engaged, so without this a second take could return a gutted
  // path.
  look.Found.reset();
  if (look.Name != Name) return std::nullopt;
  return found;
}
