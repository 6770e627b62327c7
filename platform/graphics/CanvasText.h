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
// How far the text advances the pen.
double UiTextWidth(const std::string& text);
// Writes the text with the start of its baseline at (x, baseline), cut at the canvas's clip.
void DrawUiText(TCanvas& canvas, double x, double baseline, const std::string& text, TColor color);
