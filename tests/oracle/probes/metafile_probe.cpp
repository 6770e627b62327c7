// Plays metafiles with GDI into 32-bit canvases on white and writes the pictures. Each input
// line is "FILE<TAB>OUT<TAB>WIDTH<TAB>HEIGHT"; each output line "OUT ok", or "OUT refused"
// when GDI takes no metafile from the file. An enhanced metafile is played into the whole
// canvas; a placeable Windows metafile is converted with SetWinMetaFileBits at the canvas's
// size (in hundredths of a millimetre at 96 pixels an inch), as picture classes do, and
// played the same way.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PortablePixmap.h"

namespace {

constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

std::vector<char> ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

HENHMETAFILE Open(const std::vector<char>& bytes, int width, int height) {
  DWORD key = 0;
  if (bytes.size() >= 4) std::memcpy(&key, bytes.data(), 4);
  if (key != kPlaceableKey)
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()),
                              reinterpret_cast<const BYTE*>(bytes.data()));
  if (bytes.size() <= kPlaceableHeaderSize) return nullptr;
  METAFILEPICT picture = {MM_ANISOTROPIC, MulDiv(width, 2540, 96), MulDiv(height, 2540, 96),
                          nullptr};
  HDC screen = GetDC(nullptr);
  const HENHMETAFILE converted = SetWinMetaFileBits(
      static_cast<UINT>(bytes.size() - kPlaceableHeaderSize),
      reinterpret_cast<const BYTE*>(bytes.data() + kPlaceableHeaderSize), screen, &picture);
  ReleaseDC(nullptr, screen);
  return converted;
}

std::string Play(const std::string& file, const std::string& out, int width, int height) {
  const HENHMETAFILE metafile = Open(ReadWhole(file), width, height);
  if (!metafile) return "refused";
  DibCanvas canvas(width, height);
  if (!canvas.pixels) {
    DeleteEnhMetaFile(metafile);
    return "refused";
  }
  canvas.Fill(width, height, 0xFFFFFF);
  // The picture frame takes in its right and bottom edges, and our player puts them on the
  // canvas's last column and row: the rectangle that frames it alike ends there too.
  const RECT frame = {0, 0, width - 1, height - 1};
  PlayEnhMetaFile(canvas.dc, metafile, &frame);
  GdiFlush();
  DeleteEnhMetaFile(metafile);
  return WritePixmap(out.c_str(), canvas.pixels, width, height) ? "ok" : "refused";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: metafile_probe LIST\n");
    return 2;
  }
  std::ifstream list(argv[1]);
  std::string file, out, width, height;
  while (std::getline(list, file, '\t') && std::getline(list, out, '\t') &&
         std::getline(list, width, '\t') && std::getline(list, height)) {
    std::printf("%s %s\n", out.c_str(),
                Play(file, out, std::stoi(width), std::stoi(height)).c_str());
    std::fflush(stdout);
  }
  return 0;
}
