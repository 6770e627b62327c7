#pragma once
// Pictures the tool writes: 32-bit ARGB pixels, rows top-down, to PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "author/MenuSession.h"

struct TImage32 {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // ARGB, not premultiplied; 0 is transparent

  TImage32() = default;
  TImage32(int W, int H) : Width(W), Height(H), Pixels(static_cast<std::size_t>(W) * H, 0) {}
  // Puts a window's pixels down, opaque, with its top-left corner at (X, Y).
  void Put(const TShownWindow& Window, int X, int Y);
};

// False when the file cannot be written.
bool WritePng(const std::string& Path, const TImage32& Image);

// The window alone, opaque.
TImage32 ImageOf(const TShownWindow& Window);
