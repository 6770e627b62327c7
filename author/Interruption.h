#pragma once
// A request to end (Ctrl-C, SIGTERM, a closed terminal) while pack writes: noted, so that pack
// stops at the next file, ends the tool it runs, and removes what it wrote before it ends.
void NoteInterruptions();
bool Interrupted();
