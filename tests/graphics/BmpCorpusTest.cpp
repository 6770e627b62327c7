// The BMP Suite and Pillow's bitmaps, decoded as Windows shows them or refused with the
// loader's errors. Each table row says what the file must give and, where the file is
// questionable or bad, why that outcome was chosen.
#include <gtest/gtest.h>

#include "PixelCompare.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/BmpFile.h"

namespace {

// Keeps the top byte and blue and exchanges the two channels between them: 0xFF102030 becomes
// 0xFF201030. Doing it twice gives back the original pixel.
std::uint32_t SwapRedGreen(std::uint32_t v) {
  return (v & 0xFF0000FF) | (v & 0x00FF0000) >> 8 | (v & 0x0000FF00) << 8;
}

// The fields pick one of three checks in GivesItsOutcome. An error means the load must fail with
// that message; it is tested first, so a reference beside it would go unread. A reference alone
// means the picture must match it. With both null the file must merely decode to a picture that
// has pixels. The strings are held as pointers and must outlive the test run, as literals do.
struct Case {
  const char* file;       // under bmp/
  const char* reference;  // rendering under bmp/bmpsuite-2.8/html-reference/, or nullptr
  // Compared as text with the exception's message, so it has to be the loader's full wording, such
  // as kStreamReadError.
  const char* error;      // the load's message when it must fail, or nullptr
  // Printed when a file that must fail decodes after all or gives another message; the picture
  // checks do not print it. A reason such as "as badrle" refers to another row, which may stand in
  // another table.
  const char* why = "";
  // Null leaves the reference as read. Only the rgb24prof2 row sets one: without its profile, that
  // file shows the reference's colours with red and green exchanged.
  std::uint32_t (*transform)(std::uint32_t) = nullptr;  // applied to the reference
};

// Leaves transform at its null default, so a row that needs one is written out as a Case. A null
// reference asks only for a picture with pixels.
Case Renders(const char* file, const char* reference, const char* why = "") {
  return {file, reference, nullptr, why};
}
// Unlike in Renders, the reason has no default: each refusal has to be explained in its row.
Case Fails(const char* file, const char* error, const char* why) {
  return {file, nullptr, error, why};
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Case. Without it a failing parameter would be shown as raw bytes instead of its file name.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.file;
}

// Holds no state; it ties the one test body to the four tables, each added by its own
// INSTANTIATE_TEST_SUITE_P under a different prefix.
class BmpCorpus : public testing::TestWithParam<Case> {};

TEST_P(BmpCorpus, GivesItsOutcome) {
  REQUIRE_CORPUS();
  const Case& c = GetParam();
  const auto bytes = ReadBytes(CorpusDir() / "bmp" / c.file);
  // DecodeBmpFile answers no bytes with a 0 by 0 picture, not an error, so empty input is stopped
  // here before it can be taken for an outcome of the decoder.
  ASSERT_FALSE(bytes.empty()) << c.file;
  if (c.error) {
    try {
      // Only Exception is caught below. Anything else thrown here leaves the test body, which
      // GoogleTest by default reports as a failure.
      DecodeBmpFile(bytes);
      // Reached only when decoding gave a picture. FAIL returns from the test, so the reference
      // checks further down never see a file that had to be refused.
      FAIL() << c.file << " decoded; expected \"" << c.error << "\" because " << c.why;
    } catch (const Exception& e) {
      // The message must be the expected one, not just any error: a file refused as not valid
      // fails the test if its row says kStreamReadError.
      EXPECT_EQ(e.Message(), c.error) << c.file << ": " << c.why;
    }
    return;
  }
  // No try surrounds this call, so an exception from a file that should render ends the test as a
  // failure.
  const PixelImage ours = DecodeBmpFile(bytes);
  if (!c.reference) {
    // The colours go unchecked here. The row proves only that the file is accepted and that its
    // picture is not empty, which a 0 by 0 result would be.
    EXPECT_GT(ours.PixelCount(), 0u) << c.file;
    return;
  }
  // The folder is fixed, so every reference comes from the BMP Suite's renderings, even for
  // Pillow's files: pillow/pal8v4-older-bmpsuite.bmp is compared with the suite's pal8.png.
  PixelImage reference = ReadPng(CorpusDir() / "bmp/bmpsuite-2.8/html-reference" / c.reference);
  // The expected picture is changed and the decoder's output left alone, so the comparison still
  // sees exactly what DecodeBmpFile returned.
  if (c.transform) reference = Transformed(reference, c.transform);
  // The renderings round scaled bit fields to nearest, as we do; 1 allows for channels
  // whose premultiplication rounds the other way.
  EXPECT_EQ(DifferenceFrom(ours, reference, 1), "") << c.file << " against " << c.reference;
}

// Every row here has a reference, and many share one because the same picture is stored in several
// ways: pal8.png serves plain, run-length coded, top-down and OS/2 files alike. A fault in one
// coding therefore shows as a difference from a picture that its neighbours still match.
const Case kGood[] = {
    Renders("bmpsuite-2.8/g/pal1.bmp", "pal1.png"),
    Renders("bmpsuite-2.8/g/pal1bg.bmp", "pal1bg.png"),
    Renders("bmpsuite-2.8/g/pal1wb.bmp", "pal1.png"),
    Renders("bmpsuite-2.8/g/pal4.bmp", "pal4.png"),
    Renders("bmpsuite-2.8/g/pal4gs.bmp", "pal4gs.png"),
    Renders("bmpsuite-2.8/g/pal4rle.bmp", "pal4.png"),
    Renders("bmpsuite-2.8/g/pal8-0.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8gs.bmp", "pal8gs.png"),
    Renders("bmpsuite-2.8/g/pal8nonsquare.bmp", "pal8nonsquare-e.png",
            "pixels are drawn one for one; the density only describes the print size"),
    Renders("bmpsuite-2.8/g/pal8os2.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8rle.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8topdown.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8v4.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8v5.bmp", "pal8.png"),
    Renders("bmpsuite-2.8/g/pal8w124.bmp", "pal8w124.png"),
    Renders("bmpsuite-2.8/g/pal8w125.bmp", "pal8w125.png"),
    Renders("bmpsuite-2.8/g/pal8w126.bmp", "pal8w126.png"),
    Renders("bmpsuite-2.8/g/rgb16-565.bmp", "rgb16-565.png"),
    Renders("bmpsuite-2.8/g/rgb16-565pal.bmp", "rgb16-565.png"),
    Renders("bmpsuite-2.8/g/rgb16.bmp", "rgb16.png"),
    Renders("bmpsuite-2.8/g/rgb16bfdef.bmp", "rgb16.png"),
    Renders("bmpsuite-2.8/g/rgb24.bmp", "rgb24.png"),
    Renders("bmpsuite-2.8/g/rgb24pal.bmp", "rgb24.png"),
    Renders("bmpsuite-2.8/g/rgb32.bmp", "rgb24.png"),
    Renders("bmpsuite-2.8/g/rgb32bf.bmp", "rgb24.png"),
    Renders("bmpsuite-2.8/g/rgb32bfdef.bmp", "rgb24.png")};
// ValuesIn copies the rows, and GoogleTest numbers the tests by position, from
// Good/BmpCorpus.GivesItsOutcome/0 on. A row put in the middle shifts the names of those after it,
// which matters to filters that select by number.
INSTANTIATE_TEST_SUITE_P(Good, BmpCorpus, testing::ValuesIn(kGood));

// The questionable files: what current Windows shows where it shows them, an error where
// it has no decoder for the coding.
const Case kQuestionable[] = {
    Fails("bmpsuite-2.8/q/pal1huffmsb.bmp", kBitmapNotValid,
          "OS/2 Huffman coding; Windows has no decoder for it"),
    Renders("bmpsuite-2.8/q/pal1p1.bmp", "pal1p1.png",
            "a palette of one colour is enough "
            "for pixels that all use it"),
    Renders("bmpsuite-2.8/q/pal2.bmp", "pal2.png", "2 bits per pixel, as Windows CE wrote"),
    Renders("bmpsuite-2.8/q/pal2color.bmp", "pal2color.png"),
    Renders("bmpsuite-2.8/q/pal4rlecut.bmp", "pal4rlecut-0.png",
            "pixels the codes skip keep palette index 0, as in a fresh bitmap"),
    Renders("bmpsuite-2.8/q/pal4rletrns.bmp", "pal4rletrns-0.png", "as pal4rlecut"),
    Renders("bmpsuite-2.8/q/pal8offs.bmp", "pal8.png", "the pixels start at bfOffBits"),
    Renders("bmpsuite-2.8/q/pal8os2-hs.bmp", "pal8.png", "the reserved fields are ignored"),
    Renders("bmpsuite-2.8/q/pal8os2-sz.bmp", "pal8.png",
            "a file size field below the real size is harmless"),
    Renders("bmpsuite-2.8/q/pal8os2sp.bmp", "pal8.png", "the palette ends where the pixels start"),
    Renders("bmpsuite-2.8/q/pal8os2v2-16.bmp", "pal8.png", "the 16-byte OS/2 header"),
    Renders("bmpsuite-2.8/q/pal8os2v2-40sz.bmp", "pal8.png", "as pal8os2-sz"),
    Renders("bmpsuite-2.8/q/pal8os2v2-sz.bmp", "pal8.png", "as pal8os2-sz"),
    Renders("bmpsuite-2.8/q/pal8os2v2.bmp", "pal8.png", "the 64-byte OS/2 header"),
    Renders("bmpsuite-2.8/q/pal8oversizepal.bmp", "pal8.png", "entries past 256 can never be used"),
    Renders("bmpsuite-2.8/q/pal8rlecut.bmp", "pal8rlecut-0.png", "as pal4rlecut"),
    Renders("bmpsuite-2.8/q/pal8rletrns.bmp", "pal8rletrns-0.png", "as pal4rlecut"),
    Renders("bmpsuite-2.8/q/rgb16-231.bmp", "rgb16-231.png", "bit fields scale to 0..255"),
    Renders("bmpsuite-2.8/q/rgb16-3103.bmp", "rgb16-3103.png"),
    Renders("bmpsuite-2.8/q/rgb16faketrns.bmp", "rgb16.png",
            "the unused bit of 5-5-5 pixels is no alpha"),
    Fails("bmpsuite-2.8/q/rgb24jpeg.bmp", kBitmapNotValid,
          "JPEG coding exists for printers; screens never drew it"),
    Renders("bmpsuite-2.8/q/rgb24largepal.bmp", "rgb24.png",
            "a palette of a 24-bit bitmap is skipped"),
    Renders("bmpsuite-2.8/q/rgb24lprof.bmp", "rgb24.png", "colour profiles are not applied"),
    Fails("bmpsuite-2.8/q/rgb24png.bmp", kBitmapNotValid, "as rgb24jpeg"),
    Renders("bmpsuite-2.8/q/rgb24prof.bmp", "rgb24.png", "as rgb24lprof"),
    Case{"bmpsuite-2.8/q/rgb24prof2.bmp", "rgb24.png", nullptr,
         "the profile that would swap red and green back is not applied", SwapRedGreen},
    Fails("bmpsuite-2.8/q/rgb24rle24.bmp", kBitmapNotValid,
          "OS/2 24-bit RLE; Windows has no decoder for it"),
    Renders("bmpsuite-2.8/q/rgb32-111110.bmp", "rgb24.png", "bit fields of any width"),
    Renders("bmpsuite-2.8/q/rgb32-7187.bmp", "rgb32-7187.png"),
    Renders("bmpsuite-2.8/q/rgb32-xbgr.bmp", "rgb24.png"),
    Renders("bmpsuite-2.8/q/rgb32fakealpha.bmp", "rgb24.png",
            "the fourth byte of plain 32-bit pixels is no alpha"),
    Renders("bmpsuite-2.8/q/rgb32h52.bmp", "rgb24.png", "the 52-byte header"),
    Renders("bmpsuite-2.8/q/rgba16-1924.bmp", nullptr,
            "an alpha bit field: drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba16-4444.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it; the reference keeps no colour where "
            "alpha is 0"),
    Renders("bmpsuite-2.8/q/rgba16-5551.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba32-1.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba32-1010102.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba32-2.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba32-61754.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba32-81284.bmp", nullptr,
            "drawn without its alpha, as StretchBlt draws it"),
    Renders("bmpsuite-2.8/q/rgba32abf.bmp", nullptr, "BI_ALPHABITFIELDS"),
    Renders("bmpsuite-2.8/q/rgba32h56.bmp", nullptr, "the 56-byte header"),
    Fails("bmpsuite-2.8/q/rgba64.bmp", kBitmapNotValid,
          "64 bits per pixel is no depth of a Windows bitmap")};
// All three outcomes occur in this table. The files with alpha have no reference, so a change in
// how their colours are drawn would pass unnoticed here, while a refusal would not.
INSTANTIATE_TEST_SUITE_P(Questionable, BmpCorpus, testing::ValuesIn(kQuestionable));

// The two errors divide the refusals: kBitmapNotValid is for values or codings that are not
// accepted, kStreamReadError for a file that holds fewer bytes than it announces. Eight rows still
// render. The two with a bad density must match pal1.png, and the six with bad run-length codes
// need only give a picture.
const Case kBad[] = {
    Fails("bmpsuite-2.8/b/badbitcount.bmp", kBitmapNotValid, "no such depth"),
    Fails("bmpsuite-2.8/b/badbitssize.bmp", kStreamReadError,
          "the image size field announces gigabytes the file lacks"),
    Renders("bmpsuite-2.8/b/baddens1.bmp", "pal1.png",
            "the density takes no part in what is drawn, and Windows draws the file"),
    Renders("bmpsuite-2.8/b/baddens2.bmp", "pal1.png", "as baddens1"),
    Fails("bmpsuite-2.8/b/badfilesize.bmp", kStreamReadError,
          "the file size field announces more than the file holds"),
    Fails("bmpsuite-2.8/b/badheadersize.bmp", kBitmapNotValid, "no header has 66 bytes"),
    Fails("bmpsuite-2.8/b/badpalettesize.bmp", kStreamReadError,
          "the palette announced runs past the end of the file"),
    Fails("bmpsuite-2.8/b/badplanes.bmp", kBitmapNotValid, "planes must be 1"),
    Renders("bmpsuite-2.8/b/badrle.bmp", nullptr,
            "Windows draws it: codes past a row's end or the picture's top are dropped"),
    Renders("bmpsuite-2.8/b/badrle4.bmp", nullptr,
            "Windows draws it: codes past a row's end or the picture's top are dropped"),
    Renders("bmpsuite-2.8/b/badrle4bis.bmp", nullptr,
            "Windows draws it: codes past a row's end or the picture's top are dropped"),
    Renders("bmpsuite-2.8/b/badrle4ter.bmp", nullptr,
            "Windows draws it: codes past a row's end or the picture's top are dropped"),
    Renders("bmpsuite-2.8/b/badrlebis.bmp", nullptr,
            "Windows draws it: codes past a row's end or the picture's top are dropped"),
    Renders("bmpsuite-2.8/b/badrleter.bmp", nullptr,
            "Windows draws it: codes past a row's end or the picture's top are dropped"),
    Fails("bmpsuite-2.8/b/badwidth.bmp", kBitmapNotValid, "a negative width"),
    Fails("bmpsuite-2.8/b/pal8badindex.bmp", kBitmapNotValid,
          "pixels use colours the palette does not have"),
    Fails("bmpsuite-2.8/b/reallybig.bmp", kStreamReadError,
          "the pixels announced are far more than the file holds"),
    Fails("bmpsuite-2.8/b/rgb16-880.bmp", kBitmapNotValid, "the blue bit field is empty"),
    Fails("bmpsuite-2.8/b/rletopdown.bmp", kBitmapNotValid, "coded rows cannot run top-down"),
    Fails("bmpsuite-2.8/b/shortfile.bmp", kStreamReadError, "the file is cut short"),
    Fails("bmpsuite-2.8/x/ba-bm.bmp", kBitmapNotValid,
          "an OS/2 bitmap array begins with \"BA\", not \"BM\"")};
INSTANTIATE_TEST_SUITE_P(Bad, BmpCorpus, testing::ValuesIn(kBad));

// Most rows have no rendering in the suite's folder and are only required to decode. The two that
// name one hold pictures the suite also has. hopper_rle8_grayscale is compared with its own
// rendering in the test after this table.
const Case kPillow[] = {
    Renders("pillow/1.bmp", nullptr, "1 bit with a V4 header"),
    Renders("pillow/hopper.bmp", nullptr),
    Renders("pillow/hopper_rle8.bmp", nullptr,
            "an end of line after the last row, then the end of the bitmap"),
    Renders("pillow/hopper_rle8_grayscale.bmp", nullptr),
    Renders("pillow/hopper_rle8_row_overflow.bmp", nullptr, "as badrle"),
    Fails("pillow/l2rgb_read.bmp", kStreamReadError, "its sizes are text; it is 57 bytes long"),
    Fails("pillow/mmap_error.bmp", kStreamReadError, "one byte short of its file size"),
    Renders("pillow/pal8v4-older-bmpsuite.bmp", "pal8.png"),
    Renders("pillow/rgb32bf-abgr.bmp", "rgb24.png",
            "its alpha field is 0 throughout: written without alpha in mind, so opaque"),
    Renders("pillow/rgb32bf-rgba.bmp", nullptr,
            "hand-edited masks that permute the channels; drawn as they say"),
    Fails("pillow/clipboard.dib", kBitmapNotValid, "a clipboard DIB has no file header")};
INSTANTIATE_TEST_SUITE_P(Pillow, BmpCorpus, testing::ValuesIn(kPillow));

// Stands apart from the table because its reference lies in Pillow's folder, which GivesItsOutcome
// does not look in.
TEST(BmpGrayscaleRle, MatchesPillowsRendering) {
  REQUIRE_CORPUS();
  const PixelImage ours =
      DecodeBmpFile(ReadBytes(CorpusDir() / "bmp/pillow/hopper_rle8_grayscale.bmp"));
  // DifferenceFrom returns an empty string for a match, so a failure prints its description of the
  // difference. The last argument allows no deviation at all, where the tables allow 1.
  EXPECT_EQ(DifferenceFrom(ours, ReadPng(CorpusDir() / "bmp/pillow/bw_gradient.png"), 0), "");
}

}  // namespace
