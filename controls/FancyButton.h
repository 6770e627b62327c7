#pragma once
// The three-state picture button: a windowless control that shows BitmapNormal at rest,
// BitmapOver while the pointer is over it and BitmapClick while the left button is held
// down on it. It sets the pointer's shape itself, a pointing hand while hovered and a
// pressing hand while pressed, and reports the pointer entering and leaving it.
//
// Hovered and pressed both mean that the button holds the pointer capture; the picture it
// shows tells them apart. A movement outside it while it holds the capture makes it leave.
// The keyboard focus is the same hovered state, taken without the pointer: the button then
// shows its hover picture and reports entering, and Enter or Space press it as the left
// button would, the click coming when the key is released.
#include <functional>
#include <memory>

#include "platform/forms/Cursors.h"
#include "platform/forms/PaintBox.h"
#include "platform/graphics/Picture.h"

using TMouseInOut = std::function<void(TObject* Sender)>;

class TFancyButton : public TPaintBox {
 public:
  explicit TFancyButton(TComponent* AOwner);
  ~TFancyButton() override;

  // The button's own pictures: loading into them, or writing them, redraws nothing.
  TPicture* BitmapNormal() const { return FNormalPicture.get(); }
  TPicture* BitmapOver() const { return FOverPicture.get(); }
  TPicture* BitmapClick() const { return FClickPicture.get(); }
  // Copies the contents of Value; the button keeps no reference to it.
  void SetBitmapNormal(const TPicture* Value) { FNormalPicture->Assign(Value); }
  void SetBitmapOver(const TPicture* Value) { FOverPicture->Assign(Value); }
  void SetBitmapClick(const TPicture* Value) { FClickPicture->Assign(Value); }

  bool AutoSize() const { return FAutoSizeFlag; }
  // True takes BitmapNormal's size now, if it has an image; pictures loaded later change
  // nothing.
  void SetAutoSize(bool Value);

  const TMouseInOut& OnMouseEnter() const { return FEnterHandler; }
  const TMouseInOut& OnMouseExit() const { return FExitHandler; }
  void SetOnMouseEnter(TMouseInOut Value) { FEnterHandler = std::move(Value); }
  void SetOnMouseExit(TMouseInOut Value) { FExitHandler = std::move(Value); }

 protected:
  void WMPaint() override;
  void WMMouseMove(TWMMouse& Message) override;
  void WMLButtonDown(TWMMouse& Message) override;
  void WMLButtonUp(TWMMouse& Message) override;
  void WMKeyDown(TWMKey& Message) override;
  void WMKeyUp(TWMKey& Message) override;
  void CMEnter() override;
  void CMExit() override;

 private:
  // Draws P at once, without clearing first, unless it is the picture shown already.
  void ShowPicture(TPicture* P);
  // The hovered state begins (the pointer came onto the button, or the keyboard focus) and
  // ends; the pointer's shape is the pointer's business alone.
  void Enter(bool byPointer);
  void Leave();
  TPicture* PressedChoice() const;
  TPicture* HoverChoice() const;
  // The column x = Width and the row y = Height still count as inside.
  bool Inside(int X, int Y) const { return X >= 0 && X <= Width() && Y >= 0 && Y <= Height(); }

  bool FAutoSizeFlag = false;
  std::unique_ptr<TPicture> FNormalPicture;
  std::unique_ptr<TPicture> FOverPicture;
  std::unique_ptr<TPicture> FClickPicture;
  TPicture* FShownPicture = nullptr;  // one of the three
  HCURSOR FHandCursor = nullptr;
  HCURSOR FPressedCursor = nullptr;
  TMouseInOut FEnterHandler;
  TMouseInOut FExitHandler;
  bool FKeyPressed = false;  // Enter or Space went down on the button and is not yet up
};
