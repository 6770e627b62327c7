#pragma once
// The pointer capture: at most one control holds it, and while one does, every pointer
// message of its form goes to it wherever the pointer is, even outside the window. The
// form's window holds the window system's pointer grab meanwhile, where it can be had.
class TControl;
class TForm;

// Gives the capture to the control, taking it from any other; with nothing, releases it.
void SetCaptureControl(TControl* Control);
// Gives the capture to the control for the keyboard focus: the pointer is not grabbed, so
// that wherever it is, its next movement reaches the holder and takes the focus away.
void SetKeyboardCaptureControl(TControl* Control);
// The control that holds the capture, or none, also when the window system ended the grab.
TControl* GetCaptureControl();
// The window system ended the form's grab: its holder loses the capture without a word,
// unless it holds it for the keyboard focus.
void CaptureLost(TForm& Form);
