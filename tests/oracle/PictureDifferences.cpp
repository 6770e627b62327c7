#include "tests/oracle/PictureDifferences.h"

#include <map>

namespace {

const std::string kBmpsuite = "bmp/bmpsuite-2.8/";
const std::string kMozilla = "ico/mozilla/mozilla/";

// Windows makes a bitmap of whatever it can read of these; our decoder keeps to its rules
// and gives the load's error, so a disc author sees the broken file.
const std::map<std::string, std::string> kRefused = {
    {kBmpsuite + "b/badbitcount.bmp", "no such depth"},
    {kBmpsuite + "b/badbitssize.bmp", "the image size announces bytes the file lacks"},
    {kBmpsuite + "b/badfilesize.bmp", "the file size announces more than the file holds"},
    {kBmpsuite + "b/badheadersize.bmp", "no header has 66 bytes"},
    {kBmpsuite + "b/badpalettesize.bmp", "the palette runs past the end of the file"},
    {kBmpsuite + "b/badplanes.bmp", "planes must be 1"},
    {kBmpsuite + "b/badwidth.bmp", "a negative width"},
    {kBmpsuite + "b/pal8badindex.bmp", "pixels use colours the palette does not have"},
    {kBmpsuite + "b/reallybig.bmp", "the pixels announced are far more than the file holds"},
    {kBmpsuite + "b/rgb16-880.bmp", "the blue bit field is empty"},
    {kBmpsuite + "b/rletopdown.bmp", "coded rows cannot run top-down"},
    {kBmpsuite + "b/shortfile.bmp", "the file is cut short"},
    {kBmpsuite + "q/pal1huffmsb.bmp", "OS/2 Huffman coding: no decoder"},
    {kBmpsuite + "q/rgb24jpeg.bmp", "JPEG coding exists for printers"},
    {kBmpsuite + "q/rgb24png.bmp", "PNG coding exists for printers"},
    {kBmpsuite + "q/rgb24rle24.bmp", "OS/2 24-bit RLE: no decoder"},
    {kBmpsuite + "q/rgba64.bmp", "64 bits per pixel is no depth of a Windows bitmap"},
    {kBmpsuite + "x/ba-bm.bmp", "an OS/2 bitmap array begins with \"BA\", not \"BM\""},
    {"bmp/pillow/l2rgb_read.bmp", "its sizes are text"},
    {"bmp/pillow/mmap_error.bmp", "one byte short of its file size"},
    {kMozilla + "ico-bmp-corrupted/invalid-bpp.ico", "an image of no valid depth draws nothing"},
    {kMozilla + "ico-bmp-corrupted/invalid-compression-RLE4.ico",
     "an icon image in RLE draws nothing"},
    {kMozilla + "ico-bmp-corrupted/invalid-compression-RLE8.ico",
     "an icon image in RLE draws nothing"},
    {kMozilla + "ico-bmp-corrupted/invalid-compression.ico",
     "an icon image of no valid compression draws nothing"},
};

const std::string kNarrowFields =
    "bit fields narrower than 8 bits: Wine widens them by repeating their top bits, we scale "
    "them to 0-255 with rounding; Windows' documentation does not say";

const std::map<std::string, std::string> kDiffer = {
    {kBmpsuite + "g/rgb16-565.bmp", kNarrowFields},
    {kBmpsuite + "g/rgb16-565pal.bmp", kNarrowFields},
    {kBmpsuite + "q/rgb16-231.bmp", kNarrowFields},
    {kBmpsuite + "q/rgb16-3103.bmp", kNarrowFields},
    {kBmpsuite + "q/rgba16-1924.bmp", kNarrowFields},
    {kBmpsuite + "q/rgba16-4444.bmp", kNarrowFields},
    {kBmpsuite + "g/pal8topdown.bmp",
     "Wine's LoadImageA turns the top-down rows over; a negative height means rows from the "
     "top (BITMAPINFOHEADER), as we draw them"},
    {kBmpsuite + "g/pal8os2.bmp", "OS/2 1.x bitmap: 41 pixels differ, not yet explained"},
    {kBmpsuite + "q/pal8os2-hs.bmp", "OS/2 1.x bitmap: as pal8os2"},
    {kBmpsuite + "q/pal8os2-sz.bmp", "OS/2 1.x bitmap: as pal8os2"},
    {kBmpsuite + "q/pal8os2sp.bmp", "OS/2 1.x bitmap: as pal8os2"},
    {kBmpsuite + "q/rgba32abf.bmp",
     "BI_ALPHABITFIELDS (compression 6, from Windows CE): Wine reads the fields otherwise"},
    {kBmpsuite + "q/pal2.bmp", "2 bits per pixel: Wine's bitmap has another size"},
    {kBmpsuite + "q/pal2color.bmp", "2 bits per pixel: as pal2"},
    {kBmpsuite + "q/pal8os2v2.bmp", "OS/2 2.x header: Wine's bitmap has another size"},
    {kBmpsuite + "q/pal8os2v2-16.bmp", "OS/2 2.x header: as pal8os2v2"},
    {kBmpsuite + "q/pal8os2v2-sz.bmp", "OS/2 2.x header: as pal8os2v2"},
    {kBmpsuite + "q/rgb32h52.bmp", "52-byte header: Wine's bitmap has another size"},
    {kBmpsuite + "q/rgba32h56.bmp", "56-byte header: Wine's bitmap has another size"},
    {kMozilla + "ico-png/transparent-png.ico", "PNG icon scaled to 32 by 32: not yet explained"},
    {"ico/mozilla/png/2png.ico", "PNG icon scaled to 32 by 32: not yet explained"},
};

std::string Lookup(const std::map<std::string, std::string>& table, const std::string& picture) {
  const auto found = table.find(picture);
  return found == table.end() ? std::string() : found->second;
}

}  // namespace

std::string WhyWeRefuse(const std::string& picture) {
  return Lookup(kRefused, picture);
}

std::string WhyPixelsDiffer(const std::string& picture) {
  if (picture.starts_with("ico/") &&
      (picture.find("-size-") != std::string::npos ||
       picture.find("-not-square-") != std::string::npos) &&
      picture.find("-size-32x32-") == std::string::npos)
    return "an icon scaled to 32 by 32: Windows' filter (Wine's: nearest pixels) is not ours "
           "(cairo's)";
  return Lookup(kDiffer, picture);
}
