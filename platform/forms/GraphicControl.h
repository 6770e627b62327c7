#pragma once
// A control that holds no others and draws itself on its parent's surface.
#include "platform/forms/Control.h"

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
};
