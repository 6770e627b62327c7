#include "platform/forms/KeyboardFocus.h"

#include <algorithm>
#include <vector>

#include "platform/forms/Capture.h"
#include "platform/forms/Form.h"
#include "platform/forms/Hint.h"

namespace {

using backend::Key;

// The control the keys move from: the last one the keys or the pointer came to. Only the
// form's own tab order is searched for it, so a control of another form is never taken.
TControl* Focused = nullptr;

// The control that has the focus and shows it; keys that press reach only that one.
TControl* Lit(TForm& form) {
  TControl* holder = GetCaptureControl();
  return holder && holder->TabStop && holder->ParentForm() == &form ? holder : nullptr;
}

// Moves the focus to the control of that place in the order.
void FocusOn(TForm& form, const std::vector<TControl*>& order, std::size_t index) {
  TControl* to = order[index];
  TMessage message;
  // The one lit may be another than the one the keys move from: one that was disabled since.
  if (TControl* lit = Lit(form); lit && lit != to) {
    message.Msg = CM_EXIT;
    lit->Perform(message);
  }
  Focused = to;
  message.Msg = CM_ENTER;
  to->Perform(message);
  HintSupport().ControlFocused(form, *to);
  if (backend::Window* window = form.WindowHandle()) window->AccessibleFocusMoved(index);
}

void MoveFocus(TForm& form, bool forward) {
  std::vector<TControl*> order;
  form.GetTabOrderList(order);
  if (order.empty()) return;
  const std::size_t count = order.size();
  const auto at =
      static_cast<std::size_t>(std::find(order.begin(), order.end(), Focused) - order.begin());
  if (at == count) {
    FocusOn(form, order, forward ? 0 : count - 1);
    return;
  }
  FocusOn(form, order, (at + (forward ? 1 : count - 1)) % count);
}

void Press(TForm& form, bool down, unsigned key) {
  TControl* control = Lit(form);
  if (!control) return;
  if (down) HintSupport().Cancel();
  TMessage message;
  message.Msg = down ? WM_KEYDOWN : WM_KEYUP;
  message.CharCode = key;
  control->Perform(message);
}

}  // namespace

void RouteKeyEvent(TForm& Form, const backend::Event& Event) {
  const bool down = Event.kind == backend::EventKind::KeyDown;
  switch (Event.key) {
    case Key::Tab:
      if (down) MoveFocus(Form, !Event.shift);
      break;
    case Key::Right:
    case Key::Down:
      if (down) MoveFocus(Form, true);
      break;
    case Key::Left:
    case Key::Up:
      if (down) MoveFocus(Form, false);
      break;
    case Key::Enter:
    case Key::Space:
      Press(Form, down, Event.key == Key::Enter ? VK_RETURN : VK_SPACE);
      break;
    default:
      break;  // Escape, like any other key, does nothing here
  }
}

void FocusItem(TForm& Form, std::size_t Index) {
  std::vector<TControl*> order;
  Form.GetTabOrderList(order);
  if (Index < order.size()) FocusOn(Form, order, Index);
}

void PressFocusItem(TForm& Form, std::size_t Index) {
  std::vector<TControl*> order;
  Form.GetTabOrderList(order);
  if (Index >= order.size()) return;
  FocusOn(Form, order, Index);
  Press(Form, true, VK_RETURN);
  Press(Form, false, VK_RETURN);
}

TControl* KeyboardFocused() {
  return Focused;
}

void PointerEntered(TControl* Control) {
  if (Control && Control->TabStop) Focused = Control;
}

void KeyboardFocusDestroyed(const TControl* Control) {
  if (Control == Focused) Focused = nullptr;
}
