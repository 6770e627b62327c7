#pragma once
// Program Manager on the user's session bus: the DDE service "PROGMAN", topic "PROGMAN",
// as the bus name org.discmenu.DDE.PROGMAN serving org.discmenu.DDE.Conversation.Execute(ay)
// -> (b) at /org/discmenu/DDE/PROGMAN. The bytes are the command text, its terminating zero
// byte included or not.
#include "progman/ProgramManager.h"

// Serves until ExitProgman, a minute without calls, or the bus going away, then gives up
// the name and answers what had already arrived. The exit status: 0 after ExitProgman or
// the idle minute, 1 when the bus is lost or the name is taken.
int ServeProgman(ProgramManager& Manager);
