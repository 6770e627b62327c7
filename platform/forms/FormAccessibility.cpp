/*
 * Answers a screen reader's questions about a form from its tab order. Both calls build that list
 * afresh and keep nothing between them, so an index counts in the order of the moment, the same
 * order by which the keyboard focus reports its moves.
 */
#include "platform/forms/FormAccessibility.h"

#include <cstdint>
#include <vector>

#include "platform/forms/Capture.h"
#include "platform/forms/Form.h"
#include "platform/forms/Hint.h"
#include "platform/forms/KeyboardFocus.h"
#include "platform/system/Text.h"

std::size_t TFormAccessibility::ItemCount() {
  std::vector<TControl*> order;
  FForm.GetTabOrderList(order);
  return order.size();
}

backend::AccessibleItem TFormAccessibility::Item(std::size_t Index) {
  std::vector<TControl*> order;
  FForm.GetTabOrderList(order);
  backend::AccessibleItem item;
  // The order may have shrunk since the count was taken; an index past its end gets a default
  // item.
  if (Index >= order.size()) return item;
  const TControl& control = *order[Index];
  std::string name = GetShortHint(control.Hint);
  if (name.empty()) name = control.AccessibleName;
  item.name = DesktopText(name);
  // Where the control shows on the window, in the screen's pixels.
  const TScale scale = FForm.Scale();
  const TPoint origin = control.OriginInForm();
  const std::int64_t right = std::int64_t{origin.X} + control.Width();
  const std::int64_t bottom = std::int64_t{origin.Y} + control.Height();
  // Sizes are differences of scaled edges, so controls that touch in the menu's units still touch
  // here.
  item.left = static_cast<int>(scale.ToScreen(origin.X));
  item.top = static_cast<int>(scale.ToScreen(origin.Y));
  item.width = static_cast<int>(scale.ToScreen(right) - item.left);
  item.height = static_cast<int>(scale.ToScreen(bottom) - item.top);
  item.hot = GetCaptureControl() == &control;
  item.focused = item.hot && KeyboardFocused() == &control;
  return item;
}
