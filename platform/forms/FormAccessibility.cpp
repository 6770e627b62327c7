#include "platform/forms/FormAccessibility.h"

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
  if (Index >= order.size()) return item;
  const TControl& control = *order[Index];
  std::string name = GetShortHint(control.Hint);
  if (name.empty()) name = control.AccessibleName;
  item.name = DesktopText(name);
  const TPoint origin = control.OriginInForm();
  item.left = origin.X;
  item.top = origin.Y;
  item.width = control.Width();
  item.height = control.Height();
  item.hot = GetCaptureControl() == &control;
  item.focused = item.hot && KeyboardFocused() == &control;
  return item;
}
