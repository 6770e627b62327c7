/*
 * Turns each backend pointer event into one window message for at most one control.
 * RoutePointerEvent picks the control through Target, shows the arrow before the message is
 * handled so that the handler can still choose another cursor, and afterwards tells the keyboard
 * focus which control holds the capture. Losing the window's focus cancels the hint and reports
 * the capture as lost.
 */
#include "platform/forms/PointerInput.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/forms/Capture.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Form.h"
#include "platform/forms/Hint.h"
#include "platform/forms/KeyboardFocus.h"

namespace {

using backend::EventKind;
using backend::MouseButton;

bool InClientArea(const TForm& form, TPoint point) {
  // The window is never smaller than 1 by 1.
  return point.X >= 0 && point.X < std::max(form.Width(), 1) && point.Y >= 0 &&
         point.Y < std::max(form.Height(), 1);
}

TControl* Target(TForm& form, const backend::Event& event) {
  // With a holder on another form, this form's event is dropped, not given to the control under
  // the pointer.
  if (TControl* holder = GetCaptureControl())
    return holder->ParentForm() == &form ? holder : nullptr;
  // The pointer left the window, though the place told may lie within it, under a box that
  // covers it: nothing there is entered.
  if (event.kind == EventKind::PointerLeft) return nullptr;
  const TPoint point{event.x, event.y};
  if (!InClientArea(form, point)) return nullptr;
  if (TControl* control = form.ControlAtPos(point, false)) return control;
  return &form;
}

unsigned ButtonMessage(const backend::Event& event) {
  const bool press = event.kind == EventKind::MouseDown;
  // Only a count of exactly 2 makes a double click: a press with 3 goes out as a plain
  // button-down, and a release ignores the count.
  const bool second = press && event.clicks == 2;
  switch (event.button) {
    case MouseButton::Left:
      return !press ? WM_LBUTTONUP : second ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case MouseButton::Right:
      return !press ? WM_RBUTTONUP : second ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case MouseButton::Middle:
      return !press ? WM_MBUTTONUP : second ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
  }
  return 0;
}

int Saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void RoutePointerEvent(TForm& Form, const backend::Event& Event) {
  const TPoint point{Event.x, Event.y};
  const bool movement = Event.kind == EventKind::MouseMove || Event.kind == EventKind::PointerLeft;
  if (movement)
    HintSupport().MouseMoved(Form, point);
  else if (Event.kind == EventKind::MouseDown)
    HintSupport().Cancel();

  TControl* target = Target(Form, Event);
  if (!target) return;
  // What the window does for the pointer's shape where no control holds the capture.
  if (!GetCaptureControl()) SetCursor(ArrowCursor());

  TMessage message;
  message.Msg = movement ? WM_MOUSEMOVE : ButtonMessage(Event);
  if (Event.kind == EventKind::MouseDown && Event.clicks == 2) message.Keys = ssDouble;
  const TPoint origin = target->OriginInForm();
  // Subtracted in 64 bits, because an origin far outside the window could overflow an int, then
  // held at the int limits.
  message.XPos = Saturated(std::int64_t{point.X} - origin.X);
  message.YPos = Saturated(std::int64_t{point.Y} - origin.Y);
  target->Perform(message);
  // Asked again after Perform, since handling the message may have changed the holder.
  PointerEntered(GetCaptureControl());
}

void WindowLostFocus(TForm& Form) {
  HintSupport().Cancel();
  CaptureLost(Form);
}
