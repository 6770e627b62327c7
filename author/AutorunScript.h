#pragma once
// The disc's start script, as make dist ships it: the desktop's autostart for removable media
// runs it, and it starts the menu from the disc's folder even where the medium keeps no
// execute bits.
extern const char* const kAutorunScript;
