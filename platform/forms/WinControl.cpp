/*
 * Keeps child controls in the order they were put in. Painting follows that order, so the last
 * lies on top, and the hit test walks it backwards. Controls with an alignment are listed a second
 * time, so that a size change visits only those.
 */
#include "platform/forms/WinControl.h"

#include <algorithm>
#include <cstdint>

TWinControl::~TWinControl() {
  while (!FControls.empty()) {
    TControl* control = FControls.back();
    // By the time its destructor runs, the child is off the list and has no parent through which
    // to reach it.
    FControls.pop_back();
    control->FParent = nullptr;
    delete control;
  }
}

void TWinControl::Remove(TControl* Control) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
  FAligned.erase(std::remove(FAligned.begin(), FAligned.end(), Control), FAligned.end());
}

static bool Contains(const TControl& control, std::int64_t x, std::int64_t y) {
  // In 64 bits the subtraction cannot overflow. The far edges are outside: Left 10 and Width 5
  // hold x from 10 to 14.
  x -= control.Left();
  y -= control.Top();
  return x >= 0 && x < control.Width() && y >= 0 && y < control.Height();
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* control = *it;
    // Skips the control with all it holds, so one lying beneath it can be found instead.
    if (!control->Visible() || (!control->Enabled() && !AllowDisabled)) continue;
    if (!Contains(*control, Pos.X, Pos.Y)) continue;
    if (const auto* holder = dynamic_cast<const TWinControl*>(control)) {
      const std::int64_t frame = holder->FrameWidth();
      // Children are placed from the client corner: Pos.X 50 in a holder at Left 20 with a frame
      // of 2 becomes 28.
      const TPoint inner{static_cast<int>(std::int64_t{Pos.X} - control->Left() - frame),
                         static_cast<int>(std::int64_t{Pos.Y} - control->Top() - frame)};
      if (TControl* deeper = holder->ControlAtPos(inner, AllowDisabled)) return deeper;
    }
    return control;
  }
  return nullptr;
}

void TWinControl::GetTabOrderList(std::vector<TControl*>& List) const {
  for (TControl* control : FControls) {
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->TabStop) List.push_back(control);
    if (const auto* holder = dynamic_cast<const TWinControl*>(control))
      holder->GetTabOrderList(List);
  }
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  Realign();
}

void TWinControl::AlignControl(TControl& Control) {
  const auto aligned = std::find(FAligned.begin(), FAligned.end(), &Control);
  if (Control.Align() == alNone) {
    if (aligned != FAligned.end()) FAligned.erase(aligned);
    return;
  }
  if (aligned == FAligned.end()) FAligned.push_back(&Control);
  // Any alignment but alNone fills the whole client area.
  Control.SetBounds(0, 0, ClientWidth(), ClientHeight());
}

// Only the aligned controls: a panel may hold thousands of buttons and grow with each.
void TWinControl::Realign() {
  for (TControl* control : FAligned) control->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TWinControl::WMPaint() {
  Paint();
  PaintControls();
}

void TWinControl::PaintControls() {
  // By index: a paint handler may put another control here.
  for (std::size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i]->Visible()) FControls[i]->WMPaint();
}
