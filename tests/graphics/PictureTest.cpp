// TPicture: the kind by extension, the loader's errors, Assign, and drawing through TCanvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "BmpBuilder.h"
#include "PixelCompare.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureCache.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/PixelImage.h"
#include "platform/system/WindowsPath.h"
#include "tests/support/SparseFile.h"

namespace {

namespace fs = std::filesystem;

// Writes small picture files into a folder belonging to the running test, loads them through
// TPicture and compares the size, or the error's message, with what is expected. Drawing goes
// through a TCanvas laid over a TestSurface, whose pixels are read back once the canvas is closed.
// Identity of TGraphic and PixelImage pointers shows whether pictures share a decoding or hold a
// new one. The memory count and its budget are common to all pictures, so a test measures from the
// value it finds and puts the budget back. The corpus tests are skipped on a machine without the
// corpus.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
// The top byte is zero because At masks it off; a value with alpha here would never equal what At
// returns.
constexpr std::uint32_t kBackground = 0x00808080;

// The fixture's own address goes into the folder name, which keeps apart the folders of fixtures
// alive together in one process.
class PictureFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("pictures-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Makes the parent folders first, so a name such as "folder.bmp/plain" works, and replaces what
  // an existing file held. The stream is a temporary: it is closed at the end of its statement, so
  // the bytes are written out before the path reaches a loader.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
  }
  // Folds success and failure into one string, "3x2" or the exception's message, so that a table
  // of cases needs a single expected value.
  std::string LoadOutcome(TPicture& picture, const std::string& name) {
    try {
      picture.LoadFromFile(name);
      return std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
    } catch (const Exception& e) {
      return e.Message();
    }
  }
  fs::path dir_;
};

// A canvas over pixels of its own, filled with the background.
class TestSurface {
 public:
  // The canvas draws straight into pixels_, at 4 bytes a pixel and width * 4 bytes a row. pixels_
  // is declared before canvas_, so it is built first and destroyed last, and the canvas never
  // outlives its memory.
  TestSurface(int width, int height)
      : width_(width), pixels_(std::size_t(width) * height, kBackground) {
    canvas_.emplace(backend::PixelBuffer{reinterpret_cast<std::uint8_t*>(pixels_.data()), width,
                                         height, width * 4});
  }
  TCanvas& Canvas() { return *canvas_; }
  // The first call ends the canvas, so do all drawing before reading: Canvas() must not be used
  // afterwards. Further calls find the canvas already gone and only read.
  std::uint32_t At(int x, int y) {
    canvas_.reset();  // flushes
    return pixels_[std::size_t(y) * width_ + x] & 0xFFFFFF;
  }

 private:
  int width_;
  std::vector<std::uint32_t> pixels_;
  std::optional<TCanvas> canvas_;
};

std::vector<std::uint8_t> SolidBmp(int width, int height, std::uint32_t rgb) {
  return BuildBmp({width, height, 24, 0, {}, SolidBgrRows(width, height, rgb)});
}

TEST_F(PictureFiles, ChoosesTheKindByTheExtensionAlone) {
  const auto bmp = SolidBmp(3, 2, kRed);
  const auto ico = BuildIcon({{16, 16, 24, SolidIconBitmap(16, 16, kRed)}});
  // The bytes are deliberately at odds with some names, which shows that contents never choose the
  // kind. A 16 by 16 icon still reports 32x32, the standard icon size. The last dot of the file
  // name counts, so "twice.bmp.png" is a .png, while the dot in "folder.bmp/plain" belongs to the
  // folder and gives an empty extension. The message repeats the extension in the case it was
  // given.
  struct Case {
    std::string name;
    const std::vector<std::uint8_t>* contents;
    std::string outcome;
  } cases[] = {
      {"a.bmp", &bmp, "3x2"},
      {"B.BMP", &bmp, "3x2"},
      {"c.Ico", &ico, "32x32"},
      {"icon-as.bmp", &ico, kBitmapNotValid},
      {"bitmap-as.ico", &bmp, kIconNotValid},
      {"d.wmf", &bmp, kMetafileNotValid},
      {"e.EMF", &bmp, kMetafileNotValid},
      {"banner.gif", &bmp, "Unknown picture file extension (.gif)"},
      {"banner.GIF", &bmp, "Unknown picture file extension (.GIF)"},
      {"noextension", &bmp, "Unknown picture file extension (.)"},
      {"folder.bmp/plain", &bmp, "Unknown picture file extension (.)"},
      {"twice.bmp.png", &bmp, "Unknown picture file extension (.png)"},
  };
  for (const Case& c : cases) {
    TPicture picture;
    EXPECT_EQ(LoadOutcome(picture, Write(c.name, *c.contents)), c.outcome) << c.name;
  }
}

TEST_F(PictureFiles, NamesAFileThatCannotBeOpenedAsItWasGiven) {
  TPicture picture;
  // The backslashes must come back unchanged in the message, even where the loader has to
  // translate them to look for the file.
  const std::string missing = dir_.string() + "\\Images\\Missing.bmp";
  EXPECT_EQ(LoadOutcome(picture, missing), "Cannot open file " + missing);
  // A folder with a picture's name exists but cannot be read as a file, and is reported like a
  // missing one.
  fs::create_directories(dir_ / "folder.bmp");
  EXPECT_EQ(LoadOutcome(picture, (dir_ / "folder.bmp").string()),
            "Cannot open file " + (dir_ / "folder.bmp").string());
  EXPECT_FALSE(picture.HasImage());
}

TEST_F(PictureFiles, FindsFilesAsWindowsNamesThem) {
  // The folder and file are written in one mix of cases and asked for in another, with
  // backslashes, so the name matches only if case is ignored and both separators are understood.
  Write("IMAGES/Banner.BMP", SolidBmp(3, 2, kRed));
  TPicture picture;
  EXPECT_EQ(LoadOutcome(picture, dir_.string() + "\\images\\banner.bmp"), "3x2");
}

TEST_F(PictureFiles, AFailedLoadLeavesThePictureAsItWas) {
  TPicture picture;
  picture.LoadFromFile(Write("good.bmp", SolidBmp(3, 2, kRed)));
  // Comparing the pointer, not just the size, shows that the old graphic itself stays in place
  // rather than being rebuilt after the failure.
  const TGraphic* before = picture.Graphic();
  for (const std::string& name :
       {Write("bad.bmp", {'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Write("short.bmp", {'B', 'M'}), Write("bad.ico", {0, 0, 2, 0, 0, 0}), Write("any.emf", {1}),
        dir_.string() + "/missing.bmp", std::string("x.gif")}) {
    EXPECT_THROW(picture.LoadFromFile(name), Exception) << name;
    EXPECT_EQ(picture.Graphic(), before) << name;
    EXPECT_EQ(picture.Width(), 3) << name;
  }
}

// What a damaged or hostile disc may hold in a picture's place gives its answer at once:
// sparse files whose header claims 65535 by 65535 pixels of 8 bits, of the sizes a 32-bit
// count takes wrongly: past 2 GB, 4 GB (none), 4 GB and the header (the header alone).
// (Devices in a picture's place: PictureDeviceTest, on Linux.)
TEST_F(PictureFiles, AHugeClaimIsRefusedWithoutReadingIt) {
  const std::vector<std::uint8_t> header = BuildBmp({65535, 65535, 8, 0, {0}, {}});
  constexpr std::uint64_t k2GB = std::uint64_t{1} << 31, k4GB = std::uint64_t{1} << 32;
  // Cut to 32 bits these sizes become -2147483647 when signed, 0, and the header's own length. The
  // middle one matters because an empty .bmp loads as "0x0", so a cut count would turn a refusal
  // into a success. The claim itself is 65535 * 65535 = 4294836225 pixels.
  for (const std::uint64_t size : {k2GB + 1, k4GB, k4GB + header.size()}) {
    // Writing the header again cuts the file back to it before each new size is set.
    const std::string sparse = Write("sparse.bmp", header);
    MakeSparse(sparse, size);
    TPicture picture;
    EXPECT_EQ(LoadOutcome(picture, sparse), kOutOfResources) << size;
  }
}

// A thousand buttons naming one picture cost no more than one: its pictures share the one
// decoding while the file is unchanged, whatever name finds it.
TEST_F(PictureFiles, PicturesOfOneUnchangedFileShareOneDecoding) {
  const std::string name = Write("shared.bmp", SolidBmp(40, 30, kRed));
  TPicture first, second, third;
  first.LoadFromFile(name);
  // Taken after the first load, so the two loads that follow must add nothing at all to the count.
  const std::size_t used = PictureMemoryUsed();
  second.LoadFromFile(name);
  third.LoadFromFile((dir_ / "SHARED.BMP").string());
  EXPECT_EQ(second.Graphic(), first.Graphic());
  EXPECT_EQ(third.Graphic(), first.Graphic());
  EXPECT_EQ(PictureMemoryUsed(), used);

  // A file rewritten, of another size or the same one at once, or another renamed into its
  // place, is read again: also after the check that it exists which the menu makes before
  // each load, by whatever name, and when the check came before a change of its size.
  const struct {
    // The name given both to FileExists and to the load; when empty, the load uses name and no
    // check is made.
    std::string checked;
    // True puts the check before the file changes, so an answer remembered from it is already out
    // of date at the load.
    bool checkFirst;
  } rounds[] = {{"", false},
                {name, false},
                {(dir_ / "Shared.bmp").string(), false},
                {(dir_ / "SHARED.bmp").string(), true}};
  for (const auto& round : rounds) {
    const std::string loaded = round.checked.empty() ? name : round.checked;
    // Keeps the earlier graphic alive during the next load. Were it freed, a new graphic could
    // land at the same address and the comparison of pointers would mean nothing.
    TPicture previous;
    previous.LoadFromFile(Write("shared.bmp", SolidBmp(40, 30, kRed)));
    // The first change alters the file's size, the second only its colour, directly after, so size
    // cannot give it away, and the third puts a different file under the same name.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { Write("shared.bmp", SolidBmp(20, 10, kBlue)); },
             [&] { Write("shared.bmp", SolidBmp(20, 10, kGreen)); },
             [&] { fs::rename(Write("other.bmp", SolidBmp(20, 10, kRed)), name); }}) {
      if (round.checkFirst) {
        EXPECT_TRUE(FileExists(loaded));
      }
      change();
      if (!round.checked.empty() && !round.checkFirst) {
        EXPECT_TRUE(FileExists(loaded));
      }
      TPicture changed;
      changed.LoadFromFile(loaded);
      EXPECT_NE(changed.Graphic(), previous.Graphic()) << loaded;
      EXPECT_EQ(changed.Width(), 20) << loaded;
      previous = changed;
    }
  }
  // Pictures loaded before the rewrites keep the pixels they had.
  EXPECT_EQ(first.Width(), 40);
}

// Past the budget of the pictures alive a load is refused as an oversized picture is; the
// memory of pictures that ended is free again.
TEST_F(PictureFiles, PicturesPastTheBudgetAreOutOfSystemResources) {
  const std::size_t before = PictureMemoryUsed();
  // One picture takes 100 * 100 * 4 = 40000 bytes and the room is 40100, so a second decoding,
  // 80000 in all, cannot fit.
  SetPictureMemoryBudget(before + 100 * 100 * 4 + 100);  // room for one of 100 by 100
  const std::string one = Write("one.bmp", SolidBmp(100, 100, kRed));
  const std::string two = Write("two.bmp", SolidBmp(100, 100, kBlue));
  {
    TPicture first, second;
    EXPECT_EQ(LoadOutcome(first, one), "100x100");
    EXPECT_EQ(LoadOutcome(second, two), kOutOfResources);
    EXPECT_EQ(LoadOutcome(second, one), "100x100");  // shared: nothing more
  }
  EXPECT_EQ(PictureMemoryUsed(), before);
  TPicture again;
  EXPECT_EQ(LoadOutcome(again, two), "100x100");
  // The budget holds beyond this test, so later tests need the usual one back.
  SetPictureMemoryBudget(kPictureMemoryBudget);
}

TEST(PixelImage, MoreThan8192By8192PixelsAreRefusedBeforeAnyIsAllocated) {
  EXPECT_THROW(PixelImage(65535, 65535, PixelFormat::Rgb24), EOutOfResources);
  // The limit is on the product, 8192 * 8192 = 67108864 or 1 << 26, not on either side. One column
  // more is refused, as is a single column of one pixel too many, while a width of 65536 passes
  // with 16 rows, 1048576 pixels.
  EXPECT_THROW(PixelImage(8193, 8192, PixelFormat::Argb32), EOutOfResources);
  EXPECT_THROW(PixelImage(1, (1 << 26) + 1, PixelFormat::Rgb24), EOutOfResources);
  EXPECT_NO_THROW(PixelImage(1 << 16, 16, PixelFormat::Rgb24));
}

TEST_F(PictureFiles, AnEmptyBitmapFileIsAnImageOfNoSize) {
  TPicture picture;
  EXPECT_EQ(LoadOutcome(picture, Write("empty.bmp", {})), "0x0");
  // An image of no size is still an image: HasImage must not be judged by width or height.
  EXPECT_TRUE(picture.HasImage());
  TestSurface surface(2, 2);
  surface.Canvas().Draw(0, 0, picture.Graphic());
  EXPECT_EQ(surface.At(0, 0), kBackground);
}

TEST(Picture, AssignCopiesTheContentsOrEmpties) {
  TPicture source, copy, empty;
  // The bitmap dies at the end of this statement, so the picture has to hold a copy of its own
  // rather than the pointer.
  source.SetGraphic(std::make_unique<TBitmap>(PixelImage(4, 5, PixelFormat::Rgb24)).get());
  copy.Assign(&source);
  ASSERT_TRUE(copy.HasImage());
  EXPECT_NE(copy.Graphic(), source.Graphic());
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(copy.Height(), 5);
  // The decoded pixels are kept once, whichever picture holds them.
  EXPECT_EQ(copy.Graphic()->DrawnPixels(), source.Graphic()->DrawnPixels());

  // Emptying the source must not reach the copy, which has its own graphic although the pixels are
  // shared.
  source.SetGraphic(nullptr);
  EXPECT_EQ(copy.Width(), 4);
  copy.Assign(&empty);
  EXPECT_FALSE(copy.HasImage());
  copy.Assign(&source);
  EXPECT_FALSE(copy.HasImage());
  // A bitmap without pixels counts as an image here too, so Assign carries it over instead of
  // emptying the copy.
  source.SetGraphic(std::make_unique<TBitmap>().get());
  copy.Assign(&source);
  EXPECT_TRUE(copy.HasImage());
  copy.Assign(nullptr);
  EXPECT_FALSE(copy.HasImage());
  EXPECT_EQ(copy.Width(), 0);
}

PixelImage Solid(int width, int height, std::uint32_t rgb) {
  PixelImage image(width, height, PixelFormat::Rgb24);
  // Pixels are stored as 32-bit values even for Rgb24, and the alpha has to be set by hand.
  for (std::size_t i = 0; i < image.PixelCount(); ++i) image.Data()[i] = kOpaque | rgb;
  return image;
}

TEST(CanvasDraw, DrawsAtItsOwnSizeCutAtTheClip) {
  const TBitmap bitmap(Solid(3, 2, kRed));
  TestSurface surface(6, 4);
  // The clip's right edge is exclusive. The picture covers columns 2 to 4, so column 3 is the last
  // one drawn.
  surface.Canvas().IntersectClip({0, 0, 4, 4});
  surface.Canvas().Draw(2, 1, &bitmap);
  EXPECT_EQ(surface.At(1, 1), kBackground);
  EXPECT_EQ(surface.At(2, 1), kRed);
  EXPECT_EQ(surface.At(3, 2), kRed);
  EXPECT_EQ(surface.At(4, 1), kBackground);  // cut at the clip
  EXPECT_EQ(surface.At(2, 3), kBackground);  // below the picture
}

TEST(CanvasDraw, DrawsNothingForNothing) {
  TestSurface surface(2, 2);
  TPicture empty;
  surface.Canvas().Draw(0, 0, empty.Graphic());
  const TIcon unloaded;
  surface.Canvas().Draw(0, 0, &unloaded);
  EXPECT_EQ(surface.At(0, 0), kBackground);
}

TEST_F(PictureFiles, AnIconDrawsItsChosenImageScaledTo32By32) {
  TPicture picture;
  // Red is the 16 by 16 image and blue the 48 by 48 one, so the colour tells which was chosen: the
  // smaller, enlarged. Drawn at 4, it ends at 4 + 32 - 1 = 35.
  picture.LoadFromFile(Write("two.ico", BuildIcon({{16, 16, 24, SolidIconBitmap(16, 16, kRed)},
                                                   {48, 48, 24, SolidIconBitmap(48, 48, kBlue)}})));
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_EQ(picture.Height(), 32);
  TestSurface surface(40, 40);
  surface.Canvas().Draw(4, 4, picture.Graphic());
  EXPECT_EQ(surface.At(4, 4), kRed);
  EXPECT_EQ(surface.At(35, 35), kRed);
  EXPECT_EQ(surface.At(36, 36), kBackground);
}

TEST_F(PictureFiles, CopiesOfAnIconShareOneDecoding) {
  TPicture picture, copy;
  picture.LoadFromFile(Write("one.ico", BuildIcon({{32, 32, 24, SolidIconBitmap(32, 32, kRed)}})));
  copy.Assign(&picture);
  const PixelImage* first = copy.Graphic()->DrawnPixels();
  // Without this, two null pointers would pass as a shared decoding.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(picture.Graphic()->DrawnPixels(), first);
}

// The corpus icons through TPicture: the image Windows would choose for 32 by 32, drawn at
// that size over the background.
TEST(IconPictures, DrawTheChosenImageAt32By32) {
  // Skipping returns from the test, so this has to come before the corpus folder is used.
  REQUIRE_CORPUS();
  const fs::path dir = CorpusDir() / "ico/mozilla/mozilla";
  struct Case {
    const char* icon;
    const char* reference;  // the chosen image's rendering, at 32 by 32
  } cases[] = {
      {"ico-bmp-32bpp/ico-size-32x32-32bpp.ico", "ico-bmp-32bpp/ico-size-32x32-32bpp.png"},
      {"ico-bmp-4bpp/ico-partial-transparent-4bpp.ico",
       "ico-bmp-4bpp/ico-partial-transparent-4bpp.png"},
      {"ico-mixed/mixed-bmp-png.ico", "ico-mixed/mixed-bmp-png32.png"},
  };
  for (const Case& c : cases) {
    TPicture picture;
    picture.LoadFromFile((dir / c.icon).string());
    TestSurface surface(32, 32);
    surface.Canvas().Draw(0, 0, picture.Graphic());
    const PixelImage reference = ReadPng(dir / c.reference);
    int differing = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // The reference is premultiplied, so its channels are added as they are and only the
        // background is weighted by 255 - a. With a = 128 the background gives 128 * 127 / 255 =
        // 63, and a red channel of 128 becomes 191.
        const std::uint32_t r = reference.Row(y)[x], a = r >> 24;
        std::uint32_t expected = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t over =
              ((r >> shift) & 0xFF) + ((kBackground >> shift) & 0xFF) * (255 - a) / 255;
          expected |= over << shift;
        }
        const std::uint32_t got = surface.At(x, y);
        for (int shift = 0; shift < 24; shift += 8)
          if (std::abs(int((got >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 1) {
            // Counts the pixel once, however many channels differ; a difference of 1 is allowed
            // for rounding.
            ++differing;
            break;
          }
      }
    }
    EXPECT_EQ(differing, 0) << c.icon;
  }
}

TEST(IconPictures, ACorruptedImageDrawsNothing) {
  REQUIRE_CORPUS();
  TPicture picture;
  picture.LoadFromFile(
      (CorpusDir() / "ico/mozilla/mozilla/ico-bmp-corrupted/invalid-bpp.ico").string());
  // The load succeeds and the standard size is reported; the damage shows only in that nothing is
  // drawn.
  EXPECT_EQ(picture.Width(), 32);
  TestSurface surface(32, 32);
  surface.Canvas().Draw(0, 0, picture.Graphic());
  EXPECT_EQ(surface.At(0, 0), kBackground);
  EXPECT_EQ(surface.At(31, 31), kBackground);
}

}  // namespace
