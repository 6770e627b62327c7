#pragma once
// The system's default sound: what plays when a name names no wave file that can be played.
#include "platform/backend/Audio.h"

// A short two-note chime, made in code so that the program needs no file for it.
const backend::Samples& DefaultSound();
