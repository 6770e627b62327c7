/*
 * Turns a script's steps into backend events and hands them straight to Application, not through
 * the backend's queue, so that a step has been dispatched before the next is read. Time steps
 * instead advance the backend's clock and run the timers that have come due. The other functions
 * build a picture of one colour or read back the pointer's shape and the window's pixels. All of
 * them work on the one backend that Machine returns.
 */
#include "tests/forms/PointerTesting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "platform/forms/Application.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/ResourceImages.h"
#include "platform/forms/Timers.h"
#include "platform/graphics/Bitmap.h"
#include "resources/Resources.h"

using backend::Event;
using backend::EventKind;

backend::headless::HeadlessBackend& Machine() {
  return backend::headless::Instance();
}

namespace {

Event StepEvent(char kind, int x, int y) {
  Event event;
  // The point is set for every kind; Play passes 0,0 for the steps that have none, such as "f".
  event.x = x;
  event.y = y;
  switch (kind) {
    case 'm':
      event.kind = EventKind::MouseMove;
      break;
    // The second press of a double-click is an ordinary press with a click count of 2, so it goes
    // on into the next case.
    case 'D':
      event.clicks = 2;
      [[fallthrough]];
    case 'd':
      event.kind = EventKind::MouseDown;
      break;
    case 'u':
      event.kind = EventKind::MouseUp;
      break;
    case 'r':
      event.kind = EventKind::MouseDown;
      event.button = backend::MouseButton::Right;
      break;
    case 'R':
      event.kind = EventKind::MouseUp;
      event.button = backend::MouseButton::Right;
      break;
    case 'l':
      event.kind = EventKind::PointerLeft;
      break;
    case 'f':
      event.kind = EventKind::FocusLost;
      break;
    case 'e':
      event.kind = EventKind::Expose;
      break;
    default:
      // This marks the test as failed without stopping it, and the event is still returned and
      // dispatched.
      ADD_FAILURE() << "unknown step " << kind;
  }
  return event;
}

// "tab", "S-tab" (with Shift), "enter", "space", "escape", "left", "right", "up", "down".
Event KeyEvent(bool down, std::string name) {
  Event event;
  event.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
  // Searching backwards from position 0 can match only at the very start: "S-tab" sets shift and
  // leaves "tab" to look up.
  event.shift = name.rfind("S-", 0) == 0;
  if (event.shift) name.erase(0, 2);
  const std::pair<const char*, backend::Key> keys[] = {
      {"tab", backend::Key::Tab},     {"enter", backend::Key::Enter},
      {"space", backend::Key::Space}, {"escape", backend::Key::Escape},
      {"left", backend::Key::Left},   {"right", backend::Key::Right},
      {"up", backend::Key::Up},       {"down", backend::Key::Down}};
  for (const auto& [word, key] : keys)
    if (name == word) event.key = key;
  // A name not in the table leaves the key at Other, which is how a misspelt one is noticed.
  if (event.key == backend::Key::Other) ADD_FAILURE() << "unknown key " << name;
  return event;
}

// Compares pixels, mask and hot spot, as the pointer alone does not tell which resource a cursor
// was made from. The cursor must not be null and must come from the headless backend, or the cast
// is invalid.
bool SameShape(const backend::Cursor* cursor, const char* resource) {
  const auto image = ReadCursorFile(*FindProgramResource(resource));
  const auto expected = CursorShapeOf(*image);
  const auto& shape = static_cast<const backend::headless::HeadlessCursor*>(cursor)->shape;
  return shape.data == expected.data && shape.mask == expected.mask &&
         shape.hotX == expected.hotX && shape.hotY == expected.hotY;
}

}  // namespace

void Play(TForm& form, const std::string& script) {
  std::istringstream steps(script);
  std::string step;
  // Blanks after a ";" do no harm, since reading with >> skips them.
  while (std::getline(steps, step, ';')) {
    std::istringstream words(step);
    char kind = 0, comma = 0;
    int x = 0, y = 0;
    words >> kind;
    if (kind == 't') {
      words >> x;
      Machine().AdvanceTime(static_cast<std::uint64_t>(x));
      // Timers run once, after the whole step, so "t 3000" need not act like "t 500; t 2500".
      RunDueTimers();
      continue;
    }
    if (kind == 'k' || kind == 'K') {
      std::string name;
      words >> name;
      Event event = KeyEvent(kind == 'k', name);
      event.window = form.WindowId();
      Application.Dispatch(event);
      continue;
    }
    // For "20,30" the comma is read into its own variable. Steps without a point leave x and y at
    // 0.
    words >> x >> comma >> y;
    Event event = StepEvent(kind, x, y);
    event.window = form.WindowId();
    Application.Dispatch(event);
  }
}

TPicture SolidPicture(int width, int height, std::uint32_t rgb) {
  PixelImage pixels(width, height, PixelFormat::Rgb24);
  for (std::size_t i = 0; i < pixels.PixelCount(); ++i) pixels.Data()[i] = kOpaque | rgb;
  TPicture picture;
  const TBitmap bitmap(std::move(pixels));
  picture.SetGraphic(&bitmap);
  return picture;
}

// Null and the arrow are ruled out first, because SameShape reads through the pointer it is given.
std::string CursorInForce() {
  const backend::Cursor* cursor = Machine().cursorInForce;
  if (!cursor) return "hidden";
  if (cursor == Machine().ArrowCursor()) return "arrow";
  if (SameShape(cursor, "FINGER")) return "hand";
  if (SameShape(cursor, "FINGERDOWN")) return "pressed";
  return "other";
}

// The form must already have a window, as the result of the search is used unchecked. The point is
// in window pixels.
std::uint32_t ShownAt(const TForm& form, int x, int y) {
  return Machine().FindWindow(form.WindowId())->PixelAt(x, y);
}
