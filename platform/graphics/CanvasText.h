#pragma once
// Text in the face of the platform's own windows (the hint, the message box): the desktop's
// sans-serif face through cairo on Linux, the system's status-bar font through GDI on
// Windows. Text is in the desktop's encoding (see DesktopText in platform/system/Text.h).
#include <string>

#include "platform/graphics/Canvas.h"

struct TextMetrics {
  double ascent;  // from the top of a line to its baseline
  double height;  // of a line
};

TextMetrics UiFontMetrics();
// How far the text advances the pen, in the menu's units, written at that scale (the face
// at a larger size is not exactly the same shape enlarged).
double UiTextWidth(const std::string& text, TScale scale = {});
// Writes the text with the start of its baseline at (x, baseline), cut at the canvas's clip,
// at the canvas's scale times its size.
void DrawUiText(TCanvas& canvas, double x, double baseline, const std::string& text, TColor color);
