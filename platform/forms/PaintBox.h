#pragma once
// A rectangle that its OnPaint handler draws, 105 by 105 pixels when made.
#include "platform/forms/GraphicControl.h"

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* AOwner);

  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};
