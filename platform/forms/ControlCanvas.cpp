#include "platform/forms/ControlCanvas.h"

#include <algorithm>

#include "platform/forms/Form.h"

namespace {

TForm* ShowingForm(TControl& control) {
  return control.Showing() ? control.ParentForm() : nullptr;
}

backend::PixelBuffer SurfaceOf(TForm* form) {
  if (!form || !form->WindowHandle()) return {};
  return form->WindowHandle()->Surface();
}

}  // namespace

TControlCanvas::TControlCanvas(TControl& control)
    : TCanvas(SurfaceOf(ShowingForm(control))), FForm(ShowingForm(control)) {
  if (!FForm) return;
  cairo_t* cr = Context();
  // Cut at the control's own edges, then at the client area of each control it lies on.
  const TPoint own = control.OriginInForm();
  cairo_rectangle(cr, own.X, own.Y, std::max(control.Width(), 0), std::max(control.Height(), 0));
  cairo_clip(cr);
  for (TWinControl* clip = control.Parent(); clip && clip != FForm; clip = clip->Parent()) {
    const TPoint origin = clip->OriginInForm();
    const int frame = clip->FrameWidth();
    cairo_rectangle(cr, origin.X + frame, origin.Y + frame, std::max(clip->ClientWidth(), 0),
                    std::max(clip->ClientHeight(), 0));
    cairo_clip(cr);
  }
  const TPoint origin = control.OriginInForm();
  cairo_translate(cr, origin.X, origin.Y);
}

TControlCanvas::~TControlCanvas() {
  cairo_surface_flush(cairo_get_target(Context()));
  if (FForm && !FForm->Painting()) FForm->WindowHandle()->Present();
}
