// sndPlaySoundA through winmm: what it plays reaches the sound device unchanged (ALSA's file
// device here, see with-sound-capture.sh) before a blocking play returns, and a name that
// names no sound plays nothing where Windows has no default sound of its own (Wine).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/Sound.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// 16-bit mono samples at 22050 Hz in a RIFF wave file.
std::string WaveFile(const std::vector<std::int16_t>& samples) {
  const auto u32 = [](std::uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  const auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  std::string file = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
                     u32(44100) + u16(2) + u16(16) + "data" + u32(data);
  for (const std::int16_t s : samples) file += u16(static_cast<std::uint16_t>(s));
  return file;
}

std::string Captured() {
  const char* capture = std::getenv("DISCMENU_SOUND_CAPTURE");
  std::ifstream file("Z:" + std::string(capture), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class WindowsSound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISCMENU_SOUND_CAPTURE")) GTEST_SKIP() << "no capture of what is played";
  }
};

TEST_F(WindowsSound, ABlockingPlayHasPlayedTheWholeFileWhenItReturns) {
  std::vector<std::int16_t> samples(2205);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>((i * 37) % 20000) - 10000;
  const TempFolder folder;
  const std::string file = WaveFile(samples);
  const std::string path = folder.Write("click.wav", file);
  EXPECT_TRUE(sndPlaySoundA(path.c_str(), SND_SYNC));
  EXPECT_EQ(Captured(), file.substr(44));
}

TEST_F(WindowsSound, ANameThatNamesNoSoundPlaysNoDefaultUnderWine) {
  const TempFolder folder;
  const std::string before = Captured();
  EXPECT_FALSE(sndPlaySoundA(folder.Path("missing.wav").c_str(), SND_SYNC));
  EXPECT_EQ(Captured(), before);
}

TEST_F(WindowsSound, NoNameStopsWhatPlays) {
  EXPECT_TRUE(sndPlaySoundA(nullptr, SND_ASYNC));
}

}  // namespace
