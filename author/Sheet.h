#pragma once
// The contact sheet: every distinct day's menu, and every button in its three states,
// labelled, in one PNG file.
#include "author/Options.h"

// Writes the sheet to Options.Output; false, having said why, when it cannot.
bool DrawSheet(const TOptions& Options);
