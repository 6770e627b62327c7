/*
 * Stores a panel's look and draws it from the outside in. One rect passes through all the steps of
 * Paint, so the order of the calls is the order of the rings, from the frame line to the fill.
 */
#include "platform/forms/Panel.h"

#include "platform/graphics/Frame3D.h"

void TPanel::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  // The frame line changes the client area, and with it the controls aligned to it.
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(std::int32_t Value) {
  // FrameWidth() does not count the bevels or the border, so changing them needs a redraw but no
  // Realign.
  FBevelWidth = Value;
  Invalidate();
}

void TPanel::SetBorderWidth(std::int32_t Value) {
  FBorderWidth = Value;
  Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel Value) {
  FBevelOuter = Value;
  Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel Value) {
  FBevelInner = Value;
  Invalidate();
}

void TPanel::SetColor(TColor Value) {
  FColor = Value;
  Invalidate();
}

void TPanel::Paint() {
  TControlCanvas canvas = Canvas();
  TRect rect{0, 0, Width(), Height()};
  if (FBorderStyle == bsSingle) Frame3D(canvas, rect, clWindowFrame, clWindowFrame, 1);
  const auto bevel = [&](TPanelBevel cut) {
    // A bevel of bvNone is skipped whole, whatever the bevel width is.
    if (cut == bvNone) return;
    const bool raised = cut == bvRaised;
    Frame3D(canvas, rect, raised ? clBtnHighlight : clBtnShadow,
            raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
  };
  bevel(FBevelOuter);
  Frame3D(canvas, rect, FColor, FColor, FBorderWidth);
  bevel(FBevelInner);
  canvas.FillRect(rect, FColor);
}
