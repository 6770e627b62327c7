/*
 * Plays a sound named in the Windows manner through the current backend.
 */
#include "platform/system/Sound.h"

#include "platform/backend/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/system/WindowsPath.h"
#include "platform/system/linux/DefaultSound.h"

bool sndPlaySoundA(const char* name, unsigned flags) {
  if (!name) return false;
  backend::Audio& audio = backend::Current().GetAudio();
  if (!audio.Play(ResolveWindowsPath(name), DefaultSound)) return false;
  // Without SND_ASYNC the caller is held until the sound has played.
  if ((flags & SND_ASYNC) == 0) audio.WaitUntilPlayed();
  return true;
}
