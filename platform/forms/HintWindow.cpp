#include "platform/forms/HintWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Form.h"
#include "platform/graphics/Canvas.h"

namespace {

constexpr double kFontSize = 11;
constexpr int kFrameWidth = 1;
constexpr int kPadX = 3, kPadY = 1;

void UseFont(cairo_t* cr) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
}

struct TextMetrics {
  double advance;
  double ascent;
  double height;
};

TextMetrics Measure(const std::string& text) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  UseFont(cr);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return {extents.x_advance, font.ascent, font.ascent + font.descent};
}

}  // namespace

backend::Size HintBoxSize(const std::string& Utf8Text, int MaxWidth) {
  const TextMetrics text = Measure(Utf8Text);
  const int width = static_cast<int>(std::ceil(text.advance)) + 2 * (kFrameWidth + kPadX);
  const int height = static_cast<int>(std::ceil(text.height)) + 2 * (kFrameWidth + kPadY);
  return {std::min(width, std::max(MaxWidth, 1)), height};
}

TPoint PlaceOnScreen(TPoint Wanted, backend::Size Box, backend::Size Screen) {
  const auto fit = [](long long at, int size, int room) {
    return static_cast<int>(std::max(0LL, std::min<long long>(at, room - size)));
  };
  return {fit(Wanted.X, Box.width, Screen.width), fit(Wanted.Y, Box.height, Screen.height)};
}

THintWindow::THintWindow(TForm& Owner, TPoint Place, const std::string& Utf8Text)
    : FText(Utf8Text) {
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
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, kFrameWidth, kFrameWidth, buffer.width - 2 * kFrameWidth,
                    buffer.height - 2 * kFrameWidth);
    cairo_clip(cr);
    UseFont(cr);
    canvas.UseColor(clInfoText);
    cairo_move_to(cr, kFrameWidth + kPadX, kFrameWidth + kPadY + std::round(Measure(FText).ascent));
    cairo_show_text(cr, FText.c_str());
  }
  FWindow->Present();
}
