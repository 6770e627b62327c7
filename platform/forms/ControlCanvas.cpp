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
  for (TControl* clip = &control; clip != FForm; clip = clip->Parent()) {
    const TPoint origin = clip->OriginInForm();
    cairo_rectangle(cr, origin.X, origin.Y, std::max(clip->Width(), 0),
                    std::max(clip->Height(), 0));
    cairo_clip(cr);
  }
  const TPoint origin = control.OriginInForm();
  cairo_translate(cr, origin.X, origin.Y);
}

TControlCanvas::~TControlCanvas() {
  cairo_surface_flush(cairo_get_target(Context()));
  if (FForm && !FForm->Painting()) FForm->WindowHandle()->Present();
}
