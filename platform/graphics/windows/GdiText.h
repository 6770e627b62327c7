#pragma once
// Text through GDI in the system's status-bar font (the one Windows' own tooltips use). Kept
// apart from our headers, which name things as <windows.h> does.
#include <cstdint>
#include <string>

namespace gdi {

// The font is the one of 96 pixels per inch made scalePer96 / 96 times as large.
struct FontMetrics {
  int ascent;
  int height;
};
FontMetrics UiFontMetrics();
int UiTextWidth(const std::string& text, int scalePer96);

// Writes the text, its baseline starting at (x, baseline), into the rectangle left, top,
// right, bottom of 32-bit pixels (rows top-down, stride bytes apart), nowhere outside it.
// rgb: red in the lowest byte.
struct PixelRect {
  std::uint8_t* pixels;
  int stride;
  int left, top, right, bottom;
};
void WriteText(const PixelRect& target, int x, int baseline, const std::string& text,
               std::uint32_t rgb, int scalePer96);

}  // namespace gdi
