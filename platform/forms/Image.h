#pragma once
// A picture on a form: drawn at the control's top-left corner at its own size. With
// AutoSize the control takes the size of each picture loaded whose sides are both above 0.
#include <memory>

#include "platform/forms/GraphicControl.h"
#include "platform/graphics/Picture.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);

  TPicture* Picture() const { return FPicture.get(); }
  bool AutoSize = false;

 protected:
  void Paint() override;

 private:
  void PictureChanged();

  std::unique_ptr<TPicture> FPicture;
};
