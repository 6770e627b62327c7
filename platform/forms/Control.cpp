/*
 * Keeps a control's place, parent and visibility, and turns window messages into handler calls and
 * events. A change of bounds, parent or visibility ends in Invalidate, which redraws the whole
 * form at once instead of marking an area. A left press takes the pointer capture, so that the
 * release comes back to the same control, where it is judged to be a click or not.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Capture.h"
#include "platform/forms/Form.h"
#include "platform/forms/Hint.h"
#include "platform/forms/KeyboardFocus.h"
#include "platform/forms/WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // The capture holds a bare pointer; left in place, it would send the next pointer message to a
  // destroyed control.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  HintSupport().ControlDestroyed(this);
  KeyboardFocusDestroyed(this);
  // Nothing is repainted here: the form may be going too.
  if (FParent) FParent->Remove(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent) {
    FParent->Remove(this);
    Invalidate();
  }
  FParent = AParent;
  if (!FParent) return;
  FParent->Insert(this);
  FParent->AlignControl(*this);
  Invalidate();
}

void TControl::SetAlign(TAlign Value) {
  FAlign = Value;
  if (FParent) FParent->AlignControl(*this);
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Invalidate();
}

bool TControl::Showing() const {
  // Each level asks its parent, so one hidden ancestor hides everything on it.
  return FVisible && FParent && FParent->Showing();
}

bool TControl::ShowHint() const {
  if (FParentShowHint && FParent) return FParent->ShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  FParentShowHint = false;
}

TForm* TControl::ParentForm() {
  TControl* control = this;
  while (control->FParent) control = control->FParent;
  // The topmost control need not be a form while a tree is still being put together; the cast then
  // gives null.
  return dynamic_cast<TForm*>(control);
}

// Places add up in the wrapping 32-bit arithmetic of the platform the layout came from.
static int WrappingSum(int a, int b) {
  // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 + 1 gives
  // -2147483648.
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

TPoint TControl::OriginInForm() const {
  TPoint origin;
  // The form's own Left and Top stay out, as it has no parent. A control at Left 10 on a panel
  // with frame 2, itself at Left 30 on a form with frame 0, starts at 12 + 30 = 42.
  for (const TControl* control = this; control->FParent; control = control->FParent) {
    const int frame = control->FParent->FrameWidth();
    origin.X = WrappingSum(origin.X, WrappingSum(control->FLeft, frame));
    origin.Y = WrappingSum(origin.Y, WrappingSum(control->FTop, frame));
  }
  return origin;
}

TControlCanvas TControl::Canvas() {
  return TControlCanvas(*this);
}

void TControl::Invalidate() {
  TForm* form = ParentForm();
  // A form is left out because its SetBounds repaints by itself, after the window has its new
  // size.
  if (form && form != this) form->Repaint();
}

void TControl::Perform(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      WMPaint();
      break;
    case WM_MOUSEMOVE:
      WMMouseMove(Message);
      break;
    case WM_LBUTTONDOWN:
      WMLButtonDown(Message);
      break;
    case WM_LBUTTONDBLCLK:
      WMLButtonDblClk(Message);
      break;
    case WM_LBUTTONUP:
      WMLButtonUp(Message);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      // The second press of a double-click counts as one more press here; only the left button has
      // a double-click event.
      DoMouseDown(Message, mbRight);
      break;
    case WM_RBUTTONUP:
      DoMouseUp(Message, mbRight);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      DoMouseDown(Message, mbMiddle);
      break;
    case WM_MBUTTONUP:
      DoMouseUp(Message, mbMiddle);
      break;
    case WM_KEYDOWN:
      WMKeyDown(Message);
      break;
    case WM_KEYUP:
      WMKeyUp(Message);
      break;
    case CM_ENTER:
      CMEnter();
      break;
    case CM_EXIT:
      CMExit();
      break;
    default:
      break;
  }
}

void TControl::WMMouseMove(TWMMouse& Message) {
  if (OnMouseMove) OnMouseMove(this, Message.Keys, Message.XPos, Message.YPos);
}

void TControl::WMLButtonDown(TWMMouse& Message) {
  SetCaptureControl(this);
  FClicked = true;
  DoMouseDown(Message, mbLeft);
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  // FClicked stays false, so the release that follows fires no second OnClick: a whole
  // double-click gives one OnClick and one OnDblClick.
  SetCaptureControl(this);
  if (OnDblClick) OnDblClick(this);
  DoMouseDown(Message, mbLeft);
}

void TControl::WMLButtonUp(TWMMouse& Message) {
  // Released before any handler runs, so that a box opened by OnClick does not find the pointer
  // still grabbed.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  if (FClicked) {
    FClicked = false;
    // The capture also delivers releases from outside. At width 20, X from 0 to 19 is a click,
    // while -1 and 20 are not.
    const bool inside =
        Message.XPos >= 0 && Message.XPos < FWidth && Message.YPos >= 0 && Message.YPos < FHeight;
    if (inside) Click();
  }
  // Runs after OnClick and still uses the control, so a click handler must not delete it.
  DoMouseUp(Message, mbLeft);
}

void TControl::DoMouseDown(const TWMMouse& Message, TMouseButton Button) {
  if (OnMouseDown) OnMouseDown(this, Button, Message.Keys, Message.XPos, Message.YPos);
}

void TControl::DoMouseUp(const TWMMouse& Message, TMouseButton Button) {
  if (OnMouseUp) OnMouseUp(this, Button, Message.Keys, Message.XPos, Message.YPos);
}
