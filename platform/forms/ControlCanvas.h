#pragma once
// A canvas on a control's place of its form's surface: the origin is the control's top-left
// corner, and drawing is cut at the edges of the control and of every control it lies on.
// What is drawn shows on the screen when the canvas goes, or at the end of the form's
// repaint when one is under way. A control that is not on the screen draws nowhere.
#include "platform/graphics/Canvas.h"

class TControl;
class TForm;

class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl& control);
  ~TControlCanvas();

 private:
  TForm* FForm;  // null when nothing is to be shown
};
