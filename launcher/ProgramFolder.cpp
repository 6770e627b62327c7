/*
 * Finds the program's folder and plays sound files named relative to it.
 */
#include "launcher/ProgramFolder.h"

#include "platform/system/ModulePath.h"
#include "platform/system/Sound.h"

namespace {
constexpr std::size_t kMaxSoundPath = 255;
}

std::string ProgramFolder() {
  return ExtractFilePath(ModuleFileName());
}

void PlayProgramSound(const std::string& Name, unsigned Flags) {
  if (Name.empty()) return;
  // The cut counts the folder too, not the name alone.
  const std::string path = (ProgramFolder() + Name).substr(0, kMaxSoundPath);
  sndPlaySoundA(path.c_str(), Flags);
}
