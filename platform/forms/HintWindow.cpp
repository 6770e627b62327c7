#include "platform/forms/HintWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Form.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasText.h"

namespace {

constexpr int kFrameWidth = 1;
constexpr int kPadX = 3, kPadY = 1;

}  // namespace

backend::Size HintBoxSize(const std::string& Text, int MaxWidth) {
  const int width = static_cast<int>(std::ceil(UiTextWidth(Text))) + 2 * (kFrameWidth + kPadX);
  const int height =
      static_cast<int>(std::ceil(UiFontMetrics().height)) + 2 * (kFrameWidth + kPadY);
  return {std::min(width, std::max(MaxWidth, 1)), height};
}

TPoint PlaceOnScreen(TPoint Wanted, backend::Size Box, backend::Size Screen) {
  const auto fit = [](long long at, int size, int room) {
    return static_cast<int>(std::max(0LL, std::min<long long>(at, room - size)));
  };
  return {fit(Wanted.X, Box.width, Screen.width), fit(Wanted.Y, Box.height, Screen.height)};
}

THintWindow::THintWindow(TForm& Owner, TPoint Place, const std::string& Text) : FText(Text) {
  backend::Window* owner = Owner.WindowHandle();
  if (!owner) return;
  auto& machine = backend::Current();
  const backend::Size screen = machine.ScreenSize();
  const backend::Size box = HintBoxSize(FText, screen.width);
  const backend::Point origin = owner->ClientOrigin();
  const TPoint onScreen =
      PlaceOnScreen({static_cast<int>(static_cast<long long>(origin.x) + Place.X),
                     static_cast<int>(static_cast<long long>(origin.y) + Place.Y)},
                    box, screen);
  backend::WindowParams params;
  params.role = backend::WindowRole::Tooltip;
  params.owner = owner->Id();
  params.left = onScreen.X - origin.x;
  params.top = onScreen.Y - origin.y;
  params.width = box.width;
  params.height = box.height;
  FWindow = machine.CreateWindow(params);
  if (!FWindow) return;
  // Drawn once shown: a window that is not yet on the screen keeps nothing of its drawing.
  FWindow->Show();
  Paint();
}

void THintWindow::Paint() {
  if (!FWindow) return;
  const backend::PixelBuffer buffer = FWindow->Surface();
  if (!buffer.pixels) return;
  {
    TCanvas canvas(buffer);
    canvas.FillRect({0, 0, buffer.width, buffer.height}, clWindowFrame);
    canvas.FillRect(
        {kFrameWidth, kFrameWidth, buffer.width - kFrameWidth, buffer.height - kFrameWidth},
        clInfoBk);
    canvas.IntersectClip(
        {kFrameWidth, kFrameWidth, buffer.width - kFrameWidth, buffer.height - kFrameWidth});
    DrawUiText(canvas, kFrameWidth + kPadX,
               kFrameWidth + kPadY + std::round(UiFontMetrics().ascent), FText, clInfoText);
  }
  FWindow->Present();
}
