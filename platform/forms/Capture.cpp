#include "platform/forms/Capture.h"

#include "platform/forms/Form.h"

namespace {

TControl* CaptureControl = nullptr;
bool GrabAsked = false;  // the holder asked for the window system's pointer grab

void TakeCapture(TControl* Control, bool grab) {
  if (Control == CaptureControl && (GrabAsked || !grab)) return;
  if (CaptureControl && Control != CaptureControl) {
    CaptureControl = nullptr;
    GrabAsked = false;
    backend::Current().CapturePointer(0, false);
  }
  if (!Control) return;
  TForm* form = Control->ParentForm();
  if (!form) return;
  CaptureControl = Control;
  if (!grab || !form->Showing()) return;
  // Where the grab cannot be had the capture holds all the same: leaving the window then
  // reaches the holder as a movement outside.
  GrabAsked = true;
  backend::Current().CapturePointer(form->WindowId(), true);
}

}  // namespace

void SetCaptureControl(TControl* Control) {
  TakeCapture(Control, true);
}

void SetKeyboardCaptureControl(TControl* Control) {
  TakeCapture(Control, false);
}

TControl* GetCaptureControl() {
  return CaptureControl;
}

void CaptureLost(TForm& Form) {
  if (!CaptureControl || CaptureControl->ParentForm() != &Form) return;
  // The keyboard focus holds no grab to lose: a box that took the window's focus for a
  // while leaves the focused button as it was.
  if (!GrabAsked) return;
  CaptureControl = nullptr;
  GrabAsked = false;
  backend::Current().CapturePointer(0, false);
}
