/*
 * Reads a P6 pixmap whole, or gives an empty one.
 */
#include "tests/oracle/Pixmap.h"

#include <fstream>

Pixmap ReadPixmap(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  Pixmap pixmap;
  int maximum = 0;
  if (!(in >> magic >> pixmap.Width >> pixmap.Height >> maximum) || magic != "P6") return {};
  // Steps over the single blank after the maximum; the pixel bytes start right behind it.
  in.get();
  pixmap.Rgb.resize(static_cast<std::size_t>(pixmap.Width) * pixmap.Height * 3);
  if (!in.read(reinterpret_cast<char*>(pixmap.Rgb.data()), pixmap.Rgb.size())) return {};
  return pixmap;
}
