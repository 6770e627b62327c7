#include "platform/forms/ControlCanvas.h"

#include <algorithm>
#include <climits>

#include "platform/forms/Form.h"

namespace {

// Also the form asking its controls for their pictures, whose window may not be made yet.
TForm* ShowingForm(TControl& control) {
  TForm* form = control.ParentForm();
  if (form && form->AskingForPictures()) return form;
  return control.Showing() ? form : nullptr;
}

// No pixels to draw on: nothing is drawn, and nothing is cut from what is asked for.
backend::PixelBuffer SurfaceOf(TForm* form) {
  if (!form || form->AskingForPictures() || !form->WindowHandle()) return {};
  return form->WindowHandle()->Surface();
}

TScale ScaleOf(TForm* form) {
  return form ? form->Scale() : TScale{};
}

// The rectangle of that size at (left, top); a negative size covers nothing.
TRect Extent(int left, int top, int width, int height) {
  const auto end = [](int from, int size) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(from) + std::max(size, 0), INT_MIN, INT_MAX));
  };
  return {left, top, end(left, width), end(top, height)};
}

}  // namespace

TControlCanvas::TControlCanvas(TControl& control)
    : TCanvas(SurfaceOf(ShowingForm(control)), ScaleOf(ShowingForm(control))),
      FForm(ShowingForm(control)) {
  if (!FForm) return;
  // Cut at the control's own edges, then at the client area of each control it lies on.
  const TPoint own = control.OriginInForm();
  IntersectClip(Extent(own.X, own.Y, control.Width(), control.Height()));
  for (TWinControl* clip = control.Parent(); clip && clip != FForm; clip = clip->Parent()) {
    const TPoint origin = clip->OriginInForm();
    const int frame = clip->FrameWidth();
    IntersectClip(
        Extent(origin.X + frame, origin.Y + frame, clip->ClientWidth(), clip->ClientHeight()));
  }
  MoveOrigin(own.X, own.Y);
  IntersectTargetClip(FForm->ShownPart());
}

TControlCanvas::~TControlCanvas() {
  if (FForm && !FForm->Painting()) FForm->WindowHandle()->Present();
}
