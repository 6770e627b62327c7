// Every metafile of the corpus and of our regression files, whole and cut short: each loads
// or raises one of the loader's errors, and what loads draws. Built a second time under
// AddressSanitizer and UndefinedBehaviorSanitizer, this is also the check that no record
// reads or writes outside a buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PixelCompare.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/Rasterize.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kLoaderErrors = {kMetafileNotValid, kStreamReadError};
// Small enough that the sanitizers get through the corpus quickly.
constexpr int kLongestSide = 200;

std::string Misbehaviour(std::span<const std::uint8_t> bytes) {
  MetafileHeader header;
  try {
    header = ReadMetafileHeader(bytes);
  } catch (const Exception& e) {
    return kLoaderErrors.count(e.Message()) ? "" : e.Message();
  }
  const int longer = std::max({header.width, header.height, 1});
  const double scale = longer > kLongestSide ? double(kLongestSide) / longer : 1;
  const int width = int(std::lround(header.width * scale));
  const int height = int(std::lround(header.height * scale));
  RasterizeMetafile(header, width, height, width, height);
  return {};
}

void CheckFolder(const fs::path& folder, int& files) {
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    const std::string ext = item.path().extension().string();
    if (!item.is_regular_file() || (ext != ".emf" && ext != ".wmf")) continue;
    const auto bytes = ReadBytes(item.path());
    const std::span<const std::uint8_t> all(bytes);
    EXPECT_EQ(Misbehaviour(all), "") << item.path();
    ++files;
    for (int eighth = 1; eighth < 8; ++eighth)
      EXPECT_EQ(Misbehaviour(all.first(bytes.size() * eighth / 8)), "")
          << item.path() << " cut to " << eighth << "/8";
  }
}

TEST(EveryMetafile, OfOurRegressionFilesDraws) {
  int files = 0;
  CheckFolder(fs::path(DISCMENU_SOURCE_DIR) / "tests/graphics/data", files);
  EXPECT_GT(files, 0);
}

TEST(EveryMetafile, OfTheCorpusDraws) {
  REQUIRE_CORPUS();
  int files = 0;
  CheckFolder(CorpusDir() / "metafile", files);
  EXPECT_GT(files, 140);
}

}  // namespace
