/*
 * Keeps the known differences between our pictures and Windows' as two tables from picture name to
 * reason, one for pictures we refuse and one for pixels that differ. Both public functions look up
 * the exact name, and an empty answer means that nothing excuses the difference. The pixel side
 * first tries a rule on the file name, which covers whole families of shrunk icons without an
 * entry for each.
 */
#include "tests/oracle/PictureDifferences.h"

#include <map>

namespace {

// The tables below are built from these prefixes, so they must stay above them: globals of one
// file are initialised in order.
const std::string kBmpsuite = "bmp/bmpsuite-2.8/";
const std::string kMozilla = "ico/mozilla/mozilla/";

// Windows makes a bitmap of whatever it can read of these; our decoder keeps to its rules
// and gives the load's error, so a disc author sees the broken file.
const std::map<std::string, std::string> kRefused = {
    {kBmpsuite + "b/badbitssize.bmp", "the image size announces bytes the file lacks"},
    {kBmpsuite + "b/badfilesize.bmp", "the file size announces more than the file holds"},
    {kBmpsuite + "b/badpalettesize.bmp", "the palette runs past the end of the file"},
    {kBmpsuite + "b/pal8badindex.bmp", "pixels use colours the palette does not have"},
    {kBmpsuite + "b/rgb16-880.bmp", "the blue bit field is empty"},
    {kBmpsuite + "b/rletopdown.bmp", "coded rows cannot run top-down"},
    {kBmpsuite + "b/shortfile.bmp", "the file is cut short"},
    {"bmp/pillow/mmap_error.bmp", "one byte short of its file size"},
    {kMozilla + "ico-bmp-corrupted/invalid-bpp.ico", "an image of no valid depth draws nothing"},
};

// For example, a 5-bit 3 (00011) becomes 00011000, or 24, by repeated bits, while 3 * 255 / 31
// rounds to 25.
const std::string kNarrowFields =
    "bit fields narrower than 8 bits: Wine widens them by repeating their top bits (and gives "
    "a 6-bit green 62 as 255), we scale them to 0-255 with rounding, within 4; Windows' "
    "documentation does not say";

// An entry excuses a difference of whatever extent, even another size, so add one only when the
// cause is understood.
const std::map<std::string, std::string> kDiffer = {
    {kBmpsuite + "g/rgb16-565.bmp", kNarrowFields},
    {kBmpsuite + "g/rgb16-565pal.bmp", kNarrowFields},
    {kBmpsuite + "q/rgb16-231.bmp", kNarrowFields},
    {kBmpsuite + "q/rgb16-3103.bmp", kNarrowFields},
    {kBmpsuite + "q/rgba16-1924.bmp", kNarrowFields},
    {kBmpsuite + "q/rgba16-4444.bmp", kNarrowFields},
    {kBmpsuite + "g/pal8topdown.bmp",
     "Wine's LoadImageA gives a black bitmap; a negative height means rows from the top "
     "(BITMAPINFOHEADER), which we draw as the reference rendering shows them"},
    {kBmpsuite + "g/pal8os2.bmp",
     "OS/2 1.x bitmap with 3-byte palette entries: one colour is (51, 43, 0) in Wine, "
     "(51, 0, 0) in the file and the reference rendering, as we draw it"},
    {kBmpsuite + "q/pal8os2-hs.bmp", "OS/2 1.x bitmap: as pal8os2"},
    {kBmpsuite + "q/pal8os2-sz.bmp", "OS/2 1.x bitmap: as pal8os2"},
    {kBmpsuite + "q/pal8os2sp.bmp", "OS/2 1.x bitmap: as pal8os2"},
    {kBmpsuite + "q/rgba32abf.bmp",
     "BI_ALPHABITFIELDS (compression 6, from Windows CE): Wine reads the fields otherwise"},
    {"ico/mozilla/png/2png.ico", "a 256 by 256 PNG image shrunk to 32 by 32: as the shrunk icons"},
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
  // The hyphens at both ends keep the match to the size part of the name. This applies to icons in
  // any folder below "ico/".
  if (picture.starts_with("ico/") && (picture.find("-size-33x33-") != std::string::npos ||
                                      picture.find("-size-256x256-") != std::string::npos))
    return "an icon shrunk to 32 by 32: GDI drops pixels by its stretch mode, we blend them";
  return Lookup(kDiffer, picture);
}
