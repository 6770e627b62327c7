// Every decoder over every file of the corpus and of our own regression files, whole and cut
// short: each gives a picture or one of the loader's errors, nothing else. Built a second
// time under AddressSanitizer and UndefinedBehaviorSanitizer, this is also the check that
// no input reads or writes outside a buffer.
#include <gtest/gtest.h>

#include <set>

#include "PixelCompare.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/BmpFile.h"
#include "platform/graphics/codecs/IconFile.h"
#include "platform/graphics/codecs/PngImage.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kLoaderErrors = {kBitmapNotValid, kIconNotValid, kStreamReadError};

// Runs the decoders over one byte string; returns what went wrong, or nothing.
std::string Misbehaviour(std::span<const std::uint8_t> bytes) {
  try {
    DecodeBmpFile(bytes);
  } catch (const Exception& e) {
    if (!kLoaderErrors.count(e.Message())) return "bitmap: " + e.Message();
  }
  try {
    const auto entries = ReadIconDirectory(bytes);
    ChooseIconEntry(entries, bytes, 32, 32);
    for (const IconEntry& entry : entries) DecodeIconImage(bytes, entry);
  } catch (const Exception& e) {
    if (!kLoaderErrors.count(e.Message())) return "icon: " + e.Message();
  }
  DecodePng(bytes);
  return {};
}

// Files of the picture kinds are also tried cut short at every eighth of their length.
void CheckFolder(const fs::path& folder, bool alsoCut, int& files) {
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    const auto bytes = ReadBytes(item.path());
    const std::span<const std::uint8_t> all(bytes);
    EXPECT_EQ(Misbehaviour(all), "") << item.path();
    ++files;
    if (!alsoCut) continue;
    for (int eighth = 0; eighth < 8; ++eighth)
      EXPECT_EQ(Misbehaviour(all.first(bytes.size() * eighth / 8)), "")
          << item.path() << " cut to " << eighth << "/8";
  }
}

TEST(EveryDecoder, TakesOurRegressionFiles) {
  int files = 0;
  CheckFolder(fs::path(DISCMENU_SOURCE_DIR) / "tests/graphics/data", true, files);
  EXPECT_GT(files, 0);
}

TEST(EveryDecoder, TakesTheWholeCorpus) {
  REQUIRE_CORPUS();
  int files = 0;
  for (const char* kind : {"bmp", "ico"}) CheckFolder(CorpusDir() / kind, true, files);
  for (const char* other : {"metafile", "wav"}) CheckFolder(CorpusDir() / other, false, files);
  EXPECT_GT(files, 800);
}

}  // namespace
