#pragma once
// The sound service, with the meaning of the Windows multimedia call of the same name.
#include <cstdint>

constexpr unsigned SND_SYNC = 0x0000;   // returns when the sound has ended
constexpr unsigned SND_ASYNC = 0x0001;  // returns at once; the sound plays on

// Plays the wave file with the given Windows-style name, ending any sound still playing. A
// name that names no playable wave file, or one that holds no sample at all, plays the
// default sound. Without an audio device, or without a name, it returns at once. The result
// tells whether a sound was started.
bool sndPlaySoundA(const char* name, unsigned flags);
