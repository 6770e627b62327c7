#pragma once
// The keyboard focus of a form: Tab and the arrow keys move it from control to control of
// those whose TabStop is set, in their order, wrapping (Shift+Tab, Left and Up go back), and
// Enter and Space reach the control that has it. A control with the focus shows as one under
// the pointer does: it is the same state, the pointer capture, so a movement of the pointer
// onto another control takes the focus there. Nothing has the focus before the first key.
#include "platform/backend/Backend.h"

class TControl;
class TForm;

void RouteKeyEvent(TForm& Form, const backend::Event& Event);
// A screen reader moved the focus to the control of that place in the focus's order, or
// pressed it: the focus goes there and the control is pressed as Enter would.
void FocusItem(TForm& Form, std::size_t Index);
void PressFocusItem(TForm& Form, std::size_t Index);
// The control the keys move from, if any.
TControl* KeyboardFocused();
// The pointer made the control the capture holder: the keys go on from it.
void PointerEntered(TControl* Control);
void KeyboardFocusDestroyed(const TControl* Control);
