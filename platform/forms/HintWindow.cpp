/*
 * Sizes, places and draws a one-line tooltip. The constructor measures the text in menu units,
 * converts the box to screen pixels, fits it on the screen, then opens and paints the window. FBox
 * stays in menu units, because Paint draws through a canvas that applies FScale. If the owner has
 * no window or none can be made, Id gives 0 and Paint does nothing.
 */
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

backend::Size HintBoxSize(const std::string& Text, int MaxWidth, TScale Scale) {
  // Rounded up so that the last glyph is not cut: a text 50.2 wide gives 51 + 2 * (1 + 3) = 59.
  const int width =
      static_cast<int>(std::ceil(UiTextWidth(Text, Scale))) + 2 * (kFrameWidth + kPadX);
  const int height =
      static_cast<int>(std::ceil(UiFontMetrics().height)) + 2 * (kFrameWidth + kPadY);
  return {std::min(width, std::max(MaxWidth, 1)), height};
}

TPoint PlaceOnScreen(TPoint Wanted, backend::Size Box, backend::Size Screen) {
  const auto fit = [](long long at, int size, int room) {
    // The lower bound is applied last, so a box larger than the screen starts at 0. With room 1024
    // and size 59, a wanted 1000 becomes 965.
    return static_cast<int>(std::max(0LL, std::min<long long>(at, room - size)));
  };
  return {fit(Wanted.X, Box.width, Screen.width), fit(Wanted.Y, Box.height, Screen.height)};
}

THintWindow::THintWindow(TForm& Owner, TPoint Place, const std::string& Text)
    : FText(Text), FScale(Owner.Scale()) {
  backend::Window* owner = Owner.WindowHandle();
  if (!owner) return;
  auto& machine = backend::Current();
  const backend::Size screen = machine.ScreenSize();
  FBox = HintBoxSize(FText, static_cast<int>(FScale.FromScreen(screen.width)), FScale);
  const backend::Size box{static_cast<int>(FScale.ToScreen(FBox.width)),
                          static_cast<int>(FScale.ToScreen(FBox.height))};
  const backend::Point origin = owner->ClientOrigin();
  const TPoint onScreen =
      PlaceOnScreen({static_cast<int>(static_cast<long long>(origin.x) + FScale.ToScreen(Place.X)),
                     static_cast<int>(static_cast<long long>(origin.y) + FScale.ToScreen(Place.Y))},
                    box, screen);
  backend::WindowParams params;
  params.role = backend::WindowRole::Tooltip;
  // Its text names the window too, as Windows' own hint windows hold theirs: what a screen
  // reader or a window list reads of it.
  params.caption = FText;
  params.owner = owner->Id();
  // The fitting was done in screen coordinates, but the window is placed relative to the owner's
  // client origin.
  params.left = onScreen.X - origin.x;
  params.top = onScreen.Y - origin.y;
  params.width = box.width;
  params.height = box.height;
  params.scalePer96 = FScale.per96;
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
    TCanvas canvas(buffer, FScale);
    const int width = FBox.width, height = FBox.height;
    canvas.FillRect({0, 0, width, height}, clWindowFrame);
    canvas.FillRect({kFrameWidth, kFrameWidth, width - kFrameWidth, height - kFrameWidth},
                    clInfoBk);
    // Text wider than the capped box is cut here, before it can run over the frame.
    canvas.IntersectClip({kFrameWidth, kFrameWidth, width - kFrameWidth, height - kFrameWidth});
    DrawUiText(canvas, kFrameWidth + kPadX,
               kFrameWidth + kPadY + std::round(UiFontMetrics().ascent), FText, clInfoText);
  }
  FWindow->Present();
}
