/*
 * Measures and draws interface text through GDI, converting between the canvas's units and screen
 * pixels. Font metrics are taken at 96 per inch, while widths are measured at the real scale and
 * divided back. Drawing is confined to the canvas's clip.
 */
#include "platform/graphics/CanvasText.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/windows/GdiText.h"

TextMetrics UiFontMetrics() {
  const gdi::FontMetrics metrics = gdi::UiFontMetrics();
  return {static_cast<double>(metrics.ascent), static_cast<double>(metrics.height)};
}

double UiTextWidth(const std::string& text, TScale scale) {
  // Measured at the scale it is drawn at: 150 pixels at a factor of 1.5 give 100.
  return gdi::UiTextWidth(text, scale.per96) / scale.Factor();
}

void DrawUiText(TCanvas& canvas, double x, double baseline, const std::string& text, TColor color) {
  const backend::PixelBuffer& target = canvas.Target();
  const TCanvas::Bounds clip = canvas.TargetClip();
  if (!target.pixels || clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
  // The clip lies inside the target, whose sides fit in an int.
  const gdi::PixelRect rect{target.pixels, target.stride, static_cast<int>(clip.Left),
                            static_cast<int>(clip.Top), static_cast<int>(clip.Right),
                            static_cast<int>(clip.Bottom)};
  const TScale scale = canvas.Scale();
  const auto at = [scale](double v, std::int64_t origin) {
    // The scaled offset is rounded before the origin is added; the clamp keeps the cast within
    // int.
    return static_cast<int>(std::clamp<double>(
        std::lround(v * scale.Factor()) + static_cast<double>(scale.ToScreen(origin)), -1e9,
        1e9));
  };
  gdi::WriteText(rect, at(x, canvas.OriginX()), at(baseline, canvas.OriginY()), text,
                 static_cast<std::uint32_t>(ColorToRGB(color)), scale.per96);
}
