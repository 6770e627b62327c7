#pragma once
// The binary portable pixmaps (P6) the probes write.
#include <cstdint>
#include <string>
#include <vector>

struct Pixmap {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Rgb;
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
};

// An empty pixmap when the file is missing or no P6 pixmap.
Pixmap ReadPixmap(const std::string& file);
