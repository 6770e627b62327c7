#pragma once
// The sound service: on Windows the multimedia call itself (winmm), on Linux a call with its
// meaning on the backend's audio, as described below. Windows differs where it has its own
// rules: its default sound is the system's (none under Wine), and no name stops the sound
// that plays.
#include <cstdint>

constexpr unsigned SND_SYNC = 0x0000;   // returns when the sound has ended
constexpr unsigned SND_ASYNC = 0x0001;  // returns at once; the sound plays on

// Plays the wave file with the given Windows-style name, ending any sound still playing. A
// name that names no playable wave file, or one that holds no sample at all, plays the
// default sound. Without an audio device, or without a name, it returns at once. The result
// tells whether a sound was started.
bool sndPlaySoundA(const char* name, unsigned flags);
