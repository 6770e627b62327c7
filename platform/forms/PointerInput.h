#pragma once
// How the form's pointer input reaches its controls: the hint support sees it first; then
// it goes to the capture holder wherever the pointer is, or else to the topmost visible and
// enabled control under the pointer, or to the form itself.
#include "platform/backend/Backend.h"

class TForm;

void RoutePointerEvent(TForm& Form, const backend::Event& Event);
// The window lost the keyboard focus, and with it the pointer grab.
void WindowLostFocus(TForm& Form);
