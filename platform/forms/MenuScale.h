#pragma once
// The one scale every window of the application is shown at: DISCMENU_SCALE where it is set
// (for authors and tests), else the desktop's own (see Backend::DesktopScale).
#include "platform/graphics/Scale.h"

// Read when first asked, once for the program's run.
TScale MenuScale();
// The desktop's scale where the application's window now is (it went onto a monitor of
// another DPI): MenuScale() is that from now on, unless DISCMENU_SCALE sets the scale.
void DesktopScaleChanged(int per96);
// For tests: the next MenuScale() reads the settings again.
void ForgetMenuScale();
