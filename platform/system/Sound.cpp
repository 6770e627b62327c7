/*
 * Plays nothing: it ignores its arguments and reports that no sound was started.
 */
#include "platform/system/Sound.h"

bool sndPlaySoundA(const char*, unsigned) {
  return false;
}
