// The keyboard focus among many buttons, on the headless backend: the time one Tab takes
// (the focus leaves one button and comes to the next, both drawn at once) for 10, 1000 and
// 10,000 buttons, and one Enter's press and release with its click. Moving the focus lays
// nothing out again; what grows with the buttons is the walk along their order.
// Usage: bench_focus_keys [keys]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "controls/FancyButton.h"
#include "platform/backend/headless/Headless.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Bitmap.h"

namespace {

backend::Event Key(backend::EventKind kind, backend::Key key, std::uint32_t window) {
  backend::Event event;
  event.kind = kind;
  event.key = key;
  event.window = window;
  return event;
}

double MicrosecondsPerKey(int buttons, int keys, backend::Key key) {
  TForm form(nullptr);
  form.SetClientWidth(200);
  form.SetClientHeight(400);
  PixelImage pixels(48, 16, PixelFormat::Rgb24);
  TPicture picture;
  const TBitmap bitmap(std::move(pixels));
  picture.SetGraphic(&bitmap);
  int clicks = 0;
  for (int n = 0; n < buttons; ++n) {
    auto* button = new TFancyButton(&form);
    button->SetParent(&form);
    button->SetBounds(0, (n * 16) % 384, 48, 16);
    button->SetBitmapNormal(&picture);
    button->SetBitmapOver(&picture);
    button->OnClick = [&clicks](TObject*) { ++clicks; };
  }
  form.Show();
  const std::uint32_t window = form.WindowId();
  Application.Dispatch(Key(backend::EventKind::KeyDown, backend::Key::Tab, window));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < keys; ++i) {
    Application.Dispatch(Key(backend::EventKind::KeyDown, key, window));
    Application.Dispatch(Key(backend::EventKind::KeyUp, key, window));
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  if (key == backend::Key::Enter && clicks != keys) std::printf("clicks: %d of %d\n", clicks, keys);
  return spent.count() / keys;
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
  for (const int buttons : {10, 1000, 10000})
    std::printf("%5d buttons: Tab %.1f us, Enter %.1f us\n", buttons,
                MicrosecondsPerKey(buttons, keys, backend::Key::Tab),
                MicrosecondsPerKey(buttons, keys, backend::Key::Enter));
  return 0;
}
