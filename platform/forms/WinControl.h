#pragma once
// A control that holds others: the form, and the controls that lie on it and carry their
// own (a panel). It destroys the controls it holds when it goes, as the class library does.
#include <vector>

#include "platform/forms/Control.h"

class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;

  // The topmost visible control under the point (in this control's coordinates), looking
  // into the controls it holds; disabled ones count only if allowDisabled. Null for none.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled) const;

 protected:
  void WMPaint() override;
  // Paints the visible controls held here, in the order they were put here.
  void PaintControls();

 private:
  friend class TControl;
  void Insert(TControl* Control) { FControls.push_back(Control); }
  void Remove(TControl* Control);

  std::vector<TControl*> FControls;
};
