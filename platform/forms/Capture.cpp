#include "platform/forms/Capture.h"

#include "platform/forms/Form.h"

namespace {

TControl* CaptureControl = nullptr;

}  // namespace

void SetCaptureControl(TControl* Control) {
  if (Control == CaptureControl) return;
  if (CaptureControl) {
    CaptureControl = nullptr;
    backend::Current().CapturePointer(0, false);
  }
  if (!Control) return;
  TForm* form = Control->ParentForm();
  if (!form) return;
  CaptureControl = Control;
  // Where the grab cannot be had the capture holds all the same: leaving the window then
  // reaches the holder as a movement outside.
  if (form->Showing()) backend::Current().CapturePointer(form->WindowId(), true);
}

TControl* GetCaptureControl() {
  return CaptureControl;
}

void CaptureLost(TForm& Form) {
  if (!CaptureControl || CaptureControl->ParentForm() != &Form) return;
  CaptureControl = nullptr;
  backend::Current().CapturePointer(0, false);
}
