#pragma once
// The tooltip: one line of text in a pale-yellow box with a one-pixel dark frame, in a
// window of its own that never takes the keyboard focus.
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/forms/Control.h"
#include "platform/graphics/Scale.h"

class TForm;

class THintWindow {
 public:
  // Shows the text with the box's top-left corner at Place, in the owner's client
  // coordinates, moved where needed so that the box lies on the screen; at the owner's scale.
  THintWindow(TForm& Owner, TPoint Place, const std::string& Text);
  std::uint32_t Id() const { return FWindow ? FWindow->Id() : 0; }
  void Paint();

 private:
  std::string FText;
  TScale FScale;
  backend::Size FBox;  // in the menu's units
  std::unique_ptr<backend::Window> FWindow;
};

// The box's size for one line of text written at that scale, in the menu's units, never
// wider than maxWidth.
backend::Size HintBoxSize(const std::string& Text, int MaxWidth, TScale Scale = {});
// The box's place on the screen: the wanted one, moved left and up as far as it takes for
// the box to end on the screen, but never beyond its left or top edge.
TPoint PlaceOnScreen(TPoint Wanted, backend::Size Box, backend::Size Screen);
