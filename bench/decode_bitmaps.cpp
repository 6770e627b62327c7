// Decoding bitmaps: ours, SDL_LoadBMP_RW alone, and SDL_LoadBMP_RW followed by the
// conversion to the window surface's 32-bit layout, which is where our decoder stops.
// Every pair reads the same bytes from memory.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/codecs/BmpFile.h"
#include "platform/graphics/codecs/PixelMemory.h"
#include "platform/system/Exception.h"
#include "tests/graphics/BmpBuilder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLarge = 4096;

// A deterministic sequence, so that every run decodes the same pictures.
class Sequence {
 public:
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, the lowest one simply alternating, and
    // callers take remainders by 2, 30, 40 and 60; dropping eight bits leaves a value of 24 bits.
    return state_ >> 8;
  }

 private:
  std::uint32_t state_ = 12345;
};

std::vector<std::uint32_t> GrayPalette() {
  std::vector<std::uint32_t> palette(256);
  // Despite the function's name the entries are no grays but 256 distinct colours: index 1 gives
  // 0x01FE07.
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i << 16 | (255 - i) << 8 | (i * 7 & 255);
  return palette;
}

// Rows with runs of one value of random length, as photographs reduced to 8 bits are not,
// but drawings are.
std::vector<std::uint8_t> RowsOfRuns(int width, int height, int bytesPerPixel) {
  // Bitmap rows fill whole groups of four bytes: 5 pixels of 3 bytes make 15, rounded up to 16.
  const std::size_t rowBytes = (std::size_t(width) * bytesPerPixel + 3) / 4 * 4;
  std::vector<std::uint8_t> bits(rowBytes * height);
  Sequence random;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bits.data() + rowBytes * y;
    // x counts bytes, not pixels, so a run may begin or end inside a pixel; it is cut at the row's
    // end, which leaves the padding zero.
    for (int x = 0; x < width * bytesPerPixel;) {
      const int run = 1 + random.Next() % 40;
      const std::uint8_t value = random.Next() & 0xFF;
      for (int i = 0; i < run && x < width * bytesPerPixel; ++i) row[x++] = value;
    }
  }
  return bits;
}

// RLE codes: runs and literal stretches, an end of line after each row; four bits a pixel
// where four is set.
std::vector<std::uint8_t> RleCodes(int width, int height, bool four) {
  std::vector<std::uint8_t> codes;
  Sequence random;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const int left = width - x;
      // After a zero byte the counts 0, 1 and 2 are escapes (end of line, end of bitmap, a move),
      // so a literal stretch needs at least three pixels; when only one or two are left in a row,
      // they go out as a run.
      if (random.Next() % 2 == 0 || left < 3) {
        const int run = std::min<int>(left, 1 + random.Next() % 60);
        codes.push_back(static_cast<std::uint8_t>(run));
        codes.push_back(random.Next() & 0xFF);
        x += run;
      } else {
        const int count = std::min<int>(left, 3 + random.Next() % 30);
        codes.push_back(0);
        codes.push_back(static_cast<std::uint8_t>(count));
        // The count is in pixels, two to a byte with four bits: 5 pixels take 3 bytes, and a zero
        // follows because literal data must end on a 16-bit boundary.
        const int bytes = four ? (count + 1) / 2 : count;
        for (int i = 0; i < bytes; ++i) codes.push_back(random.Next() & 0xFF);
        if (bytes % 2) codes.push_back(0);
        x += count;
      }
    }
    codes.push_back(0);
    codes.push_back(0);
  }
  // Zero and one end the whole bitmap, after the last row's own end of line.
  codes.push_back(0);
  codes.push_back(1);
  return codes;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

// An Exception means the picture was refused; a decode that leaves no pixels counts as refused
// too.
bool OursDecodes(const std::vector<std::uint8_t>& bytes) {
  try {
    return DecodeBmpFile(bytes).PixelCount() > 0;
  } catch (const Exception&) {
    return false;
  }
}

SDL_Surface* SdlLoad(const std::vector<std::uint8_t>& bytes) {
  // The 1 has SDL close the stream, also when loading fails. The stream reads straight from bytes,
  // which must therefore live until the call returns.
  return SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
}

bool SdlDecodes(const std::vector<std::uint8_t>& bytes) {
  SDL_Surface* surface = SdlLoad(bytes);
  SDL_FreeSurface(surface);
  return surface != nullptr;
}

void Register(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (!OursDecodes(bytes) || !SdlDecodes(bytes)) return;  // only what both read
  // Each benchmark keeps its own copy of the bytes: it runs from main, after the caller's vector
  // is gone.
  benchmark::RegisterBenchmark((name + "/ours").c_str(), [bytes](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DecodeBmpFile(bytes));
  });
  benchmark::RegisterBenchmark((name + "/sdl").c_str(), [bytes](benchmark::State& state) {
    for (auto _ : state) {
      // Freeing inside the loop is timed, as is the release of our decoder's result above.
      SDL_Surface* surface = SdlLoad(bytes);
      benchmark::DoNotOptimize(surface);
      SDL_FreeSurface(surface);
    }
  });
  benchmark::RegisterBenchmark((name + "/sdl+convert").c_str(), [bytes](benchmark::State& state) {
    for (auto _ : state) {
      SDL_Surface* surface = SdlLoad(bytes);
      // RGB888 still takes four bytes a pixel. The conversion makes a second surface, so both are
      // freed here.
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
      benchmark::DoNotOptimize(converted);
      SDL_FreeSurface(converted);
      SDL_FreeSurface(surface);
    }
  });
}

void RegisterLarge() {
  Register("4096/8bit",
           BuildBmp({kLarge, kLarge, 8, 0, GrayPalette(), RowsOfRuns(kLarge, kLarge, 1)}));
  Register("4096/24bit", BuildBmp({kLarge, kLarge, 24, 0, {}, RowsOfRuns(kLarge, kLarge, 3)}));
  Register("4096/32bit", BuildBmp({kLarge, kLarge, 32, 0, {}, RowsOfRuns(kLarge, kLarge, 4)}));
  const auto codes = RleCodes(kLarge, kLarge, false);
  // Compressed rows vary in length, so the size of the data is passed along; width and height
  // cannot give it.
  Register("4096/rle8", BuildBmp({kLarge, kLarge, 8, 1, GrayPalette(), codes,
                                  static_cast<std::uint32_t>(codes.size())}));
  const auto codes4 = RleCodes(kLarge, kLarge, true);
  std::vector<std::uint32_t> palette16 = GrayPalette();
  // Four-bit codes name colours 0 to 15, so the palette stops there.
  palette16.resize(16);
  Register("4096/rle4", BuildBmp({kLarge, kLarge, 4, 2, palette16, codes4,
                                  static_cast<std::uint32_t>(codes4.size())}));
  // The anchor: copying the 64 MiB that each decoder above writes, into memory as fresh as
  // the decoders' own.
  benchmark::RegisterBenchmark("4096/memcpy", [](benchmark::State& state) {
    const std::size_t bytes = std::size_t{kLarge} * kLarge * 4;
    // Filled before the loop, so only allocation, copy and release are timed.
    const std::vector<std::uint8_t> source(bytes, 0x5A);
    for (auto _ : state) {
      std::uint32_t* target = AllocatePixels(bytes);
      std::memcpy(target, source.data(), bytes);
      benchmark::DoNotOptimize(target);
      ReleasePixels(target);
    }
  });
}

void RegisterCorpus() {
  const fs::path dir = fs::path(DISCMENU_CORPUS_DIR) / "bmp";
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(dir))
    if (item.path().extension() == ".bmp") files.push_back(item.path());
  // Directory iteration has no fixed order; sorting keeps the table alike between runs.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    Register("corpus/" + fs::relative(file, dir).string(), ReadFile(file));
}

}  // namespace

int main(int argc, char** argv) {
  // Registering has to come before the run, and it already tries the decoders on each picture,
  // even on those a filter later leaves out.
  RegisterLarge();
  RegisterCorpus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
