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
  // One size change, after which the controls aligned to the client area follow it.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The width of the frame around the client area, on each side; the controls held here are
  // placed from the client area's corner.
  virtual int FrameWidth() const { return 0; }
  int ClientWidth() const { return WithoutFrame(Width()); }
  int ClientHeight() const { return WithoutFrame(Height()); }
  // Gives the control the place its Align asks for.
  void AlignControl(TControl& Control);
  // Appends the visible and enabled controls held here, and in the controls held here, whose
  // TabStop is set, in the order they were put here.
  void GetTabOrderList(std::vector<TControl*>& List) const;

 protected:
  void WMPaint() override;
  // Paints the visible controls held here, in the order they were put here.
  void PaintControls();
  // Gives every control held here the place its Align asks for.
  void Realign();

 private:
  friend class TControl;
  // In the wrapping 32-bit arithmetic of the platform the layout came from.
  int WithoutFrame(int size) const {
    return static_cast<int>(static_cast<unsigned>(size) - 2u * static_cast<unsigned>(FrameWidth()));
  }
  void Insert(TControl* Control) { FControls.push_back(Control); }
  void Remove(TControl* Control);

  std::vector<TControl*> FControls;
  std::vector<TControl*> FAligned;  // those of FControls whose Align is not alNone
};
