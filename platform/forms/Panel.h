#pragma once
// A panel: a control that holds others, drawn as nested bevel rings around a fill in its
// colour, with a one-pixel frame line outside its client area when its BorderStyle is
// bsSingle.
#include <cstdint>

#include "platform/forms/WinControl.h"
#include "platform/graphics/Color.h"

enum TBorderStyle { bsNone, bsSingle };
enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;

  // Each is stored as written and redraws the panel.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  std::int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(std::int32_t Value);
  std::int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(std::int32_t Value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  int FrameWidth() const override { return FBorderStyle == bsSingle ? 1 : 0; }

 protected:
  void Paint() override;

 private:
  TBorderStyle FBorderStyle = bsNone;
  std::int32_t FBevelWidth = 1;
  std::int32_t FBorderWidth = 0;
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  TColor FColor = clBtnFace;
};
