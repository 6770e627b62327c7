#include "platform/graphics/CanvasText.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/windows/GdiText.h"

TextMetrics UiFontMetrics() {
  const gdi::FontMetrics metrics = gdi::UiFontMetrics();
  return {static_cast<double>(metrics.ascent), static_cast<double>(metrics.height)};
}

double UiTextWidth(const std::string& text) {
  return gdi::UiTextWidth(text);
}

void DrawUiText(TCanvas& canvas, double x, double baseline, const std::string& text, TColor color) {
  const backend::PixelBuffer& target = canvas.Target();
  const TCanvas::Bounds clip = canvas.ClipBounds();
  if (!target.pixels || clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
  // The clip lies inside the target, whose sides fit in an int.
  const auto device = [](std::int64_t v, std::int64_t origin) {
    return static_cast<int>(v + origin);
  };
  const gdi::PixelRect rect{target.pixels,
                            target.stride,
                            device(clip.Left, canvas.OriginX()),
                            device(clip.Top, canvas.OriginY()),
                            device(clip.Right, canvas.OriginX()),
                            device(clip.Bottom, canvas.OriginY())};
  const auto at = [](double v, std::int64_t origin) {
    return static_cast<int>(
        std::clamp<double>(std::lround(v) + static_cast<double>(origin), -1e9, 1e9));
  };
  gdi::WriteText(rect, at(x, canvas.OriginX()), at(baseline, canvas.OriginY()), text,
                 static_cast<std::uint32_t>(ColorToRGB(color)));
}
