#include "platform/forms/Hint.h"

#include <algorithm>

#include "platform/forms/Cursors.h"
#include "platform/forms/Form.h"
#include "platform/system/Text.h"

namespace {

// The control whose hint applies at the point: the one under it, or the first of the
// controls it lies on whose ShowHint is true.
TControl* HintControlAt(TForm& form, TPoint point) {
  if (point.X < 0 || point.X >= form.Width() || point.Y < 0 || point.Y >= form.Height())
    return nullptr;
  TControl* control = form.ControlAtPos(point, true);
  if (!control) control = &form;
  while (control && !control->ShowHint()) control = control->Parent();
  return control;
}

}  // namespace

void THintSupport::MouseMoved(TForm& Form, TPoint Point) {
  TControl* control = HintControlAt(Form, Point);
  if (!control) {
    Cancel();
    return;
  }
  FForm = &Form;
  FPointer = Point;
  FUnderPointer = true;
  if (control == FHintControl && (FWindow || FExpired)) return;
  if (control != FHintControl) {
    HideHint();
    FHintControl = control;
    FExpired = false;
  }
  // The pointer has to rest: every movement before the hint shows starts the pause anew.
  StopTimer(FShowTimer);
  FShowTimer = StartTimer(kHintPause, [this] { ShowHint(); });
}

void THintSupport::ControlFocused(TForm& Form, TControl& Control) {
  Cancel();
  TControl* control = &Control;
  while (control && !control->ShowHint()) control = control->Parent();
  if (!control) return;
  FForm = &Form;
  FHintControl = control;
  const TPoint origin = Control.OriginInForm();
  FPointer = {origin.X, origin.Y + Control.Height()};
  FUnderPointer = false;
  FShowTimer = StartTimer(kHintPause, [this] { ShowHint(); });
}

void THintSupport::Cancel() {
  HideHint();
  StopTimer(FShowTimer);
  FShowTimer = 0;
  FHintControl = nullptr;
  FExpired = false;
}

void THintSupport::ControlDestroyed(const TControl* Control) {
  if (Control != FHintControl && Control != FForm) return;
  Cancel();
  FForm = nullptr;
}

bool THintSupport::HandleWindowEvent(const backend::Event& Event) {
  if (!FWindow || Event.window != FWindow->Id()) return false;
  if (Event.kind == backend::EventKind::Expose) FWindow->Paint();
  return true;
}

void THintSupport::ShowHint() {
  FShowTimer = 0;
  if (!FHintControl || !FForm) return;
  const std::string text = GetShortHint(FHintControl->Hint);
  if (text.empty()) return;
  const int below = FUnderPointer ? CursorHeightBelowHotSpot() : 0;
  const TPoint place{FPointer.X, FPointer.Y + below};
  FWindow = std::make_unique<THintWindow>(*FForm, place, DesktopText(text));
  FHideTimer = StartTimer(kHintHidePause, [this] {
    FHideTimer = 0;
    HideHint();
    FExpired = true;
  });
}

void THintSupport::HideHint() {
  StopTimer(FHideTimer);
  FHideTimer = 0;
  FWindow.reset();
}

THintSupport& HintSupport() {
  // Never destroyed: controls that outlive main, owned by the application object, still
  // tell it when they go.
  static THintSupport* const instance = new THintSupport;
  return *instance;
}

std::string GetShortHint(const std::string& Hint) {
  return Hint.substr(0, std::min(Hint.find('|'), Hint.size()));
}
