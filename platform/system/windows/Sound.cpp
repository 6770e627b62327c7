/*
 * Passes the sound's name and flags unchanged to the win32 forwarder.
 */
#include "platform/system/Sound.h"

#include "platform/system/windows/Win32.h"

bool sndPlaySoundA(const char* name, unsigned flags) {
  return win32::sndPlaySoundA(name, flags);
}
