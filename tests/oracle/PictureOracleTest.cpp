// Bitmaps and icons through our decoders and through Wine's LoadImageA, pixel by pixel: every
// corpus picture, RLE bitmaps as ImageMagick writes them and bitmaps with alpha masks. A
// picture that either side refuses, or that differs by more than 2 in a channel, needs a
// reason in the tables of PictureDifferences.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/graphics/Picture.h"
#include "platform/system/Exception.h"
#include "tests/oracle/AlphaBitmaps.h"
#include "tests/oracle/PictureDifferences.h"
#include "tests/oracle/Pixmap.h"
#include "tests/oracle/WineProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/linux/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// One picture to compare. Name is the path below the corpus folder with forward slashes, or
// "made/" and the file name for a picture made here; the tables need it exactly so.
struct Picture {
  std::string Kind;  // "bmp" or "ico"
  std::string File;
  std::string Name;  // as the reasons' tables name it
};

std::vector<Picture> CorpusPictures() {
  std::vector<Picture> pictures;
  const fs::path corpus = DISCMENU_CORPUS_DIR;
  for (const char* kind : {"bmp", "ico"}) {
    // A corpus folder that is absent adds no pictures and fails nothing.
    if (!fs::is_directory(corpus / kind)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(corpus / kind)) {
      std::string extension = entry.path().extension().string();
      // Lower case first, so that files named .BMP or .ICO are taken too.
      std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
      if (entry.is_regular_file() && extension == std::string(".") + kind)
        pictures.push_back(
            {kind, entry.path().string(), fs::relative(entry.path(), corpus).generic_string()});
    }
  }
  // Directories are listed in no fixed order; sorting keeps the numbering and the printed report
  // alike from run to run.
  std::sort(pictures.begin(), pictures.end(),
            [](const Picture& a, const Picture& b) { return a.Name < b.Name; });
  return pictures;
}

// Ours as drawn on a background of one colour: the premultiplied pixels over it.
std::uint32_t Over(std::uint32_t pixel, std::uint32_t background) {
  const std::uint32_t alpha = pixel >> 24;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t under = (background >> shift) & 0xFF;
    // The colour already carries its alpha, so only the background is weighted, with 127 added for
    // rounding. Alpha 128 and channel 128 over white: (255 * 127 + 127) / 255 is 127, and 128 +
    // 127 gives 255. Over black it stays 128.
    const std::uint32_t channel = ((pixel >> shift) & 0xFF) + (under * (255 - alpha) + 127) / 255;
    // The cap keeps a channel brighter than its alpha allows from spilling into the next channel's
    // bits.
    result |= std::min<std::uint32_t>(channel, 255) << shift;
  }
  return result;
}

// How many pixels differ by more than 2 in a channel; an icon is compared on black and on white.
std::size_t DifferentPixels(const PixelImage& ours, const Pixmap& windows, bool icon) {
  // For an icon the probe's pixmap holds two drawings, one below the other: on black above, on
  // white below. A 32 by 32 icon thus comes as 32 by 64. One background would not do, as a
  // transparent pixel on black looks like a black one.
  const int backgrounds = icon ? 2 : 1;
  // Another size gives the largest std::size_t as a mark, which the test reports in words. It also
  // returns before At could read outside the pixmap.
  if (ours.Width() != windows.Width || ours.Height() * backgrounds != windows.Height)
    return static_cast<std::size_t>(-1);
  std::size_t different = 0;
  for (int b = 0; b < backgrounds; ++b) {
    const std::uint32_t background = b == 0 ? 0x000000 : 0xFFFFFF;
    for (int y = 0; y < ours.Height(); ++y)
      for (int x = 0; x < ours.Width(); ++x) {
        const std::uint32_t mine = Over(ours.Row(y)[x], background);
        const std::uint32_t theirs = windows.At(x, y + b * ours.Height());
        for (int shift = 0; shift < 24; shift += 8)
          if (std::abs(int((mine >> shift) & 0xFF) - int((theirs >> shift) & 0xFF)) > 2) {
            // Leaves the channel loop, so a pixel counts once however many of its channels differ.
            ++different;
            break;
          }
      }
  }
  return different;
}

class PictureOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    probe_ = WineProbePath("picture_probe");
    if (probe_.empty()) GTEST_SKIP() << "no Windows build or no Wine";
  }

  // Pictures made here from one of ours: RLE bitmaps as ImageMagick writes them, bitmaps with
  // alpha masks.
  std::vector<Picture> MadePictures() {
    std::vector<Picture> pictures;
    const fs::path images = fs::path(DISCMENU_SOURCE_DIR) / "examples/demo/images";
    for (const char* source : {"banner", "logo", "about", "setup-over"}) {
      // 200 colours need 8-bit palette indices, while 14 fit into 4 bits.
      for (const auto& [colours, kind] : {std::pair{"200", "rle8"}, std::pair{"14", "rle4"}}) {
        const std::string name = std::string(source) + "-imagemagick-" + kind + ".bmp";
        const std::string out = folder_.Path(name);
        const ProgramResult made =
            RunProgram({"/usr/bin/convert", (images / (std::string(source) + ".bmp")).string(),
                        "-colors", colours, "-compress", "RLE", "BMP3:" + out});
        EXPECT_EQ(made.ExitStatus, 0) << made.Output;
        pictures.push_back({"bmp", out, "made/" + name});
      }
    }
    for (const auto& [bytes, name] : {std::pair{AlphaBitmap32(), "alpha-mask-32.bmp"},
                                      std::pair{AlphaBitmap16(), "alpha-mask-16.bmp"}}) {
      const std::string out = folder_.Write(
          name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      pictures.push_back({"bmp", out, std::string("made/") + name});
    }
    return pictures;
  }

  // Holds the made pictures, the probe's list, its answers and its pixmaps, so it has to last for
  // the whole test.
  TempFolder folder_;
  std::string probe_;
};

TEST_F(PictureOracle, PicturesDrawAsWindowsDrawsThem) {
  std::vector<Picture> pictures = CorpusPictures();
  for (Picture& made : MadePictures()) pictures.push_back(std::move(made));
  {
    // One line for each picture: kind, file and the pixmap to write, parted by tabs. The pixmap is
    // named by the picture's index, by which it is found again below. The block closes the list
    // before the probe starts.
    std::ofstream list(folder_.Path("pictures.txt"), std::ios::binary);
    for (std::size_t i = 0; i < pictures.size(); ++i)
      list << pictures[i].Kind << '\t' << WindowsPathOf(pictures[i].File) << '\t'
           << WindowsPathOf(folder_.Path(std::to_string(i) + ".ppm")) << '\n';
  }
  const WineRun run =
      RunWineProbe(probe_, {folder_.Path("pictures.txt"), folder_.Path("answers.txt")});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output;
  const std::vector<std::string> answers = ReadLines(folder_.Path("answers.txt"));
  // Answers carry no key that is checked here; line i belongs to picture i, so the counts must
  // agree.
  ASSERT_EQ(answers.size(), pictures.size());

  std::map<std::string, std::size_t> outcomes;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& picture = pictures[i];
    // Any answer without this ending counts as drawn.
    const bool windowsDraws = !answers[i].ends_with(" refused");
    TPicture ours;
    std::string refusal;
    try {
      ours.LoadFromFile(picture.File);
    } catch (const Exception& e) {
      refusal = e.Message();
    }
    // Null after a failed load, and also when the load gives no graphic or no pixels; all of these
    // count as our refusal.
    const PixelImage* drawn =
        refusal.empty() && ours.Graphic() ? ours.Graphic()->DrawnPixels() : nullptr;
    if (picture.Name.starts_with("made/"))
      std::printf("%s: Windows %s, we %s\n", picture.Name.c_str(),
                  windowsDraws ? "draws" : "refuses",
                  drawn ? "draw" : ("refuse (" + refusal + ")").c_str());
    // A picture that Windows refuses is only counted and printed, whatever we make of it; there
    // are no pixels to compare.
    if (!windowsDraws) {
      if (drawn) std::printf("Windows refuses, we draw: %s\n", picture.Name.c_str());
      ++outcomes[drawn ? "Windows refuses, we draw" : "both refuse"];
      continue;
    }
    if (!drawn) {
      const std::string why = WhyWeRefuse(picture.Name);
      EXPECT_FALSE(why.empty()) << picture.Name << ": Windows draws it, we refuse it (" << refusal
                                << ")";
      // The reason is part of the key, so the summary groups pictures by cause.
      ++outcomes["Windows draws, we refuse: " + (why.empty() ? refusal : why)];
      continue;
    }
    // A pixmap that cannot be read comes back as 0 by 0 and so shows up as "another size".
    const Pixmap windows = ReadPixmap(folder_.Path(std::to_string(i) + ".ppm"));
    const std::size_t different = DifferentPixels(*drawn, windows, picture.Kind == "ico");
    if (different == 0) {
      ++outcomes["the same pixels"];
      continue;
    }
    const std::string why = WhyPixelsDiffer(picture.Name);
    std::printf("differ: %s (%s)\n", picture.Name.c_str(),
                different == std::size_t(-1) ? "another size"
                                             : (std::to_string(different) + " pixels").c_str());
    // Fails for this picture alone; the loop goes on, so one run lists all unexplained
    // differences.
    EXPECT_FALSE(why.empty()) << picture.Name << ": "
                              << (different == std::size_t(-1)
                                      ? "another size"
                                      : std::to_string(different) + " pixels differ");
    ++outcomes["pixels differ: " + (why.empty() ? std::string("no reason") : why)];
  }
  std::printf("%zu pictures:\n", pictures.size());
  for (const auto& [outcome, count] : outcomes) std::printf("  %4zu  %s\n", count, outcome.c_str());
}

}  // namespace
