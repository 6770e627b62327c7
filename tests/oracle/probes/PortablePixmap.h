#pragma once
// Writes a 32-bit top-down DIB section's pixels as a binary portable pixmap (P6), the plainest
// picture format the tests on the other side read.
#include <windows.h>

#include <cstdio>
#include <vector>

inline bool WritePixmap(const char* name, const DWORD* pixels, int width, int height) {
  FILE* out = std::fopen(name, "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const DWORD pixel = pixels[static_cast<std::size_t>(y) * width + x];
      row[x * 3] = static_cast<unsigned char>(pixel >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(pixel >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(pixel);
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0;
}

// A 32-bit top-down DIB section selected into a memory device context of its own.
struct DibCanvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  DWORD* pixels = nullptr;

  DibCanvas(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<DWORD*>(bits);
    if (bitmap) previous = SelectObject(dc, bitmap);
  }
  ~DibCanvas() {
    if (previous) SelectObject(dc, previous);
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  void Fill(int width, int height, DWORD colour) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) pixels[i] = colour;
  }
};
