#include "platform/forms/PaintBox.h"

#include "platform/forms/Form.h"

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
  // The handler draws for the screen: it is not run when the form only asks its controls for
  // their pictures.
  const TForm* form = ParentForm();
  if (form && form->AskingForPictures()) return;
  if (OnPaint) OnPaint(this);
}
