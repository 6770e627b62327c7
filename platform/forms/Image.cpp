/*
 * Keeps a control in step with its picture: a change the picture reports may resize the control,
 * and then redraws it.
 */
#include "platform/forms/Image.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
  SetBounds(Left(), Top(), 105, 105);
  FPicture->OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
  if (AutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::Paint() {
  Canvas().Draw(0, 0, FPicture->Graphic());
}
