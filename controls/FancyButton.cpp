#include "controls/FancyButton.h"

#include "platform/forms/Capture.h"

TFancyButton::TFancyButton(TComponent* AOwner) : TPaintBox(AOwner) {
  FHandCursor = LoadCursorA(HInstance, "FINGER");
  FPressedCursor = LoadCursorA(HInstance, "FINGERDOWN");
  FNormalPicture = std::make_unique<TPicture>();
  FOverPicture = std::make_unique<TPicture>();
  FClickPicture = std::make_unique<TPicture>();
  FShownPicture = FNormalPicture.get();
  TabStop = true;
}

TFancyButton::~TFancyButton() {
  if (FHandCursor) DestroyCursor(FHandCursor);
  if (FPressedCursor) DestroyCursor(FPressedCursor);
  FNormalPicture.reset();
  FOverPicture.reset();
  FClickPicture.reset();
  FShownPicture = nullptr;
}

void TFancyButton::SetAutoSize(bool Value) {
  if (Value && FNormalPicture->HasImage()) {
    SetWidth(FNormalPicture->Width());
    SetHeight(FNormalPicture->Height());
  }
  FAutoSizeFlag = Value;
}

TPicture* TFancyButton::PressedChoice() const {
  if (FClickPicture->HasImage()) return FClickPicture.get();
  return HoverChoice();
}

TPicture* TFancyButton::HoverChoice() const {
  if (FOverPicture->HasImage()) return FOverPicture.get();
  return FNormalPicture.get();
}

void TFancyButton::ShowPicture(TPicture* P) {
  if (P == FShownPicture) return;
  FShownPicture = P;
  Canvas().Draw(0, 0, P->Graphic());
}

void TFancyButton::WMPaint() {
  Canvas().Draw(0, 0, FShownPicture->Graphic());
}

void TFancyButton::Enter(bool byPointer) {
  FKeyPressed = false;
  ShowPicture(HoverChoice());
  if (byPointer)
    SetCaptureControl(this);
  else
    SetKeyboardCaptureControl(this);
}

void TFancyButton::Leave() {
  FKeyPressed = false;
  SetCaptureControl(nullptr);
  ShowPicture(FNormalPicture.get());
  if (FExitHandler) FExitHandler(this);
}

// The base's handling is not called: OnMouseMove never fires for this control.
void TFancyButton::WMMouseMove(TWMMouse& Message) {
  if (GetCaptureControl() == this) {
    if (!Inside(Message.XPos, Message.YPos)) Leave();
    return;
  }
  // Without the capture a movement reaches the button only when the pointer is over it.
  Enter(true);
  SetCursor(FHandCursor);
  if (FEnterHandler) FEnterHandler(this);
}

void TFancyButton::CMEnter() {
  if (GetCaptureControl() == this) return;
  Enter(false);
  if (FEnterHandler) FEnterHandler(this);
}

void TFancyButton::CMExit() {
  if (GetCaptureControl() == this) Leave();
}

void TFancyButton::WMKeyDown(TWMKey& Message) {
  static_cast<void>(Message);
  if (GetCaptureControl() != this) return;
  FKeyPressed = true;
  ShowPicture(PressedChoice());
}

// As a release of the left button: the click comes while the pressed picture shows, and
// the button is hovered afterwards. A key that went down elsewhere (on a box that closed
// at the press) clicks nothing.
void TFancyButton::WMKeyUp(TWMKey& Message) {
  static_cast<void>(Message);
  if (!FKeyPressed) return;
  FKeyPressed = false;
  SetCaptureControl(nullptr);
  Click();
  SetKeyboardCaptureControl(this);
  ShowPicture(HoverChoice());
}

void TFancyButton::WMLButtonDown(TWMMouse& Message) {
  FKeyPressed = false;  // the pointer's press takes over from the key's
  TPaintBox::WMLButtonDown(Message);
  SetCursor(FPressedCursor);
  SetCaptureControl(this);
  ShowPicture(PressedChoice());
}

// OnClick fires in the base's handling, while the pressed picture and pointer still show.
void TFancyButton::WMLButtonUp(TWMMouse& Message) {
  TPaintBox::WMLButtonUp(Message);
  SetCursor(FHandCursor);
  SetCaptureControl(this);
  ShowPicture(HoverChoice());
}
