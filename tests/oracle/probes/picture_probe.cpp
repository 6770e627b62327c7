// Loads pictures with LoadImageA from files and writes what Windows draws of them. Each input
// line is "bmp<TAB>FILE<TAB>OUT" or "ico<TAB>FILE<TAB>OUT"; each output line is "OUT WIDTH HEIGHT",
// or "OUT refused" when LoadImageA gives no picture. A bitmap is copied at its size into a 32-bit
// canvas; an icon is drawn at 32 by 32 on black, then on white, the two one above the other in one
// picture of 32 by 64.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "PortablePixmap.h"

namespace {

std::string DrawBitmap(const std::string& file, const std::string& out) {
  const auto bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  BITMAP size = {};
  if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) {
    return "refused";
  }
  const int width = size.bmWidth, height = size.bmHeight;
  DibCanvas canvas(width, height);
  HDC source = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(source, bitmap);
  StretchBlt(canvas.dc, 0, 0, width, height, source, 0, 0, width, height, SRCCOPY);
  GdiFlush();
  SelectObject(source, previous);
  DeleteDC(source);
  DeleteObject(bitmap);
  WritePixmap(out.c_str(), canvas.pixels, width, height);
  return std::to_string(width) + " " + std::to_string(height);
}

std::string DrawIcon(const std::string& file, const std::string& out) {
  const auto icon =
      static_cast<HICON>(LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
  if (!icon) {
    return "refused";
  }
  DibCanvas canvas(32, 64);
  canvas.Fill(32, 32, 0x000000);
  for (int i = 32 * 32; i < 32 * 64; ++i) canvas.pixels[i] = 0xFFFFFF;
  DrawIconEx(canvas.dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  DrawIconEx(canvas.dc, 0, 32, icon, 32, 32, 0, nullptr, DI_NORMAL);
  GdiFlush();
  DestroyIcon(icon);
  WritePixmap(out.c_str(), canvas.pixels, 32, 64);
  return "32 32";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_probe LIST ANSWERS\n");
    return 2;
  }
  std::ifstream list(argv[1]);
  FILE* answers = std::fopen(argv[2], "w");
  if (!answers) return 1;
  std::string kind, file, out;
  while (std::getline(list, kind, '\t') && std::getline(list, file, '\t') &&
         std::getline(list, out)) {
    const std::string answer = kind == "ico" ? DrawIcon(file, out) : DrawBitmap(file, out);
    std::fprintf(answers, "%s %s\n", out.c_str(), answer.c_str());
  }
  return std::fclose(answers) == 0 ? 0 : 1;
}
