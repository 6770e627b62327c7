/*
 * Plays wave files through sndPlaySoundA on the headless audio device and checks what the device
 * recorded: path, frames, rate, default sound or not, and when each sound ended. Time is the
 * headless backend's own clock, which a blocking play moves forward, so lengths can be compared
 * exactly. Backend and device outlive a single test, so the fixture resets both before each one
 * and gives it a new folder with a one-second wave.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/headless/Headless.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/system/Sound.h"
#include "platform/system/linux/DefaultSound.h"
#include "tests/support/WaveFile.h"

namespace {

namespace fs = std::filesystem;
using backend::headless::AudioDevice;
using backend::headless::PlayedSound;

// The corpus holds waves made by real encoders; the tests make their own where they can.
const std::string kWav = DISCMENU_CORPUS_DIR "/wav/";
// 22050 frames at 22050 Hz last 1000 ms, the length the timing tests reckon with.
const std::string kOneSecond = WaveFile({}, 22050);  // 16-bit PCM, 22050 Hz, mono

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend::headless::Instance().Reset();
    AudioDevice().Reset();
    // mkdtemp writes the real name over the X's, so this must be a writable array; Write needs the
    // folder it returns.
    char pattern[] = "/tmp/discmenu-sound-XXXXXX";
    folder = mkdtemp(pattern);
    valid = Write("valid.wav", kOneSecond);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = folder / name;
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the content is in the file before
    // its path is used.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  static std::uint64_t Now() { return backend::headless::Instance().TicksMs(); }
  static const std::vector<PlayedSound>& Played() { return AudioDevice().played; }

  // Plays the file and checks what the device was given.
  void ExpectPlayed(const std::string& path, bool defaultSound, std::uint64_t frames, int rate) {
    AudioDevice().Reset();
    EXPECT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
    ASSERT_EQ(Played().size(), 1u);
    const PlayedSound& played = Played()[0];
    EXPECT_EQ(played.path, path);
    EXPECT_EQ(played.defaultSound, defaultSound);
    if (defaultSound) {
      EXPECT_EQ(played.frames, DefaultSound().values.size());
    } else {
      EXPECT_EQ(played.frames, frames);
      EXPECT_EQ(played.rate, rate);
    }
  }

  fs::path folder;
  std::string valid;
};

struct Case {
  const char* what;
  std::string bytes;  // of the file
  bool defaultSound;
  std::uint64_t frames;  // of the wave file; unused for the default sound
  int rate;
};

TEST_F(SoundTest, PlaysWhatTheFileHoldsAndTheDefaultSoundForAnythingElse) {
  const std::string thousand = WaveFile({}, 1000);
  // Only the tag changes; the sizes and samples stay little-endian.
  const std::string rifx = "RIFX" + kOneSecond.substr(4);
  // In the truncated case 1001 bytes of 2-byte mono samples are 500 whole ones and a stray byte,
  // which is dropped. Cutting 8 bytes off the header takes away the data chunk's tag and size.
  const Case cases[] = {
      {"16-bit PCM", kOneSecond, false, 22050, 22050},
      {"8-bit PCM", WaveFile({1, 1, 11025, 8}, 11025), false, 11025, 11025},
      {"8-bit of odd length", WaveFile({1, 1, 11025, 8}, 23), false, 23, 11025},
      {"mu-law", WaveFile({7, 2, 8000, 8}, 8000), false, 8000, 8000},
      {"A-law", WaveFile({6, 1, 8000, 8}, 4000), false, 4000, 8000},
      {"truncated in a sample: the whole samples", thousand.substr(0, kWaveHeader + 1001), false,
       500, 22050},
      {"sizes beyond the file: what it holds",
       WithSize(WithSize(kOneSecond, kWaveRiffSize, 0xFFFFFFFF), kWaveDataSize, 0xFFFFFFFF), false,
       22050, 22050},
      {"no data after the header", kOneSecond.substr(0, kWaveHeader), true, 0, 0},
      {"a data chunk of size 0", WaveFile({}, 0), true, 0, 0},
      {"a format SDL does not decode", WaveFile({0x55, 1, 22050, 16}, 1000), true, 0, 0},
      {"20-bit PCM", WaveFile({1, 1, 22050, 20}, 1000), true, 0, 0},
      {"big-endian RIFX", rifx, true, 0, 0},
      {"no data chunk", kOneSecond.substr(0, kWaveHeader - 8), true, 0, 0},
      {"empty", "", true, 0, 0},
      {"not a wave", "RIFF but not a wave at all", true, 0, 0},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPlayed(Write("case" + std::to_string(++number) + ".wav", c.bytes), c.defaultSound,
                 c.frames, c.rate);
  }
  fs::create_directory(folder / "folder.wav");
  for (const fs::path& path : {folder / "folder.wav", folder / "no-such-file.wav"}) {
    SCOPED_TRACE(path);
    ExpectPlayed(path, true, 0, 0);
  }
}

// ADPCM as encoders write it, with the blocks and headers that only they make.
TEST_F(SoundTest, PlaysTheWholeBlocksOfAdpcm) {
  if (!fs::is_directory(kWav)) GTEST_SKIP() << "no corpus of wave files at " << kWav;
  // The counts are of whole blocks: 22264 is 22 times the 1012 frames left of the truncated file,
  // whose cut block adds nothing.
  const struct {
    const char* name;
    std::uint64_t frames;
    int rate;
  } cases[] = {
      {"generated-sox/msadpcm-22050-mono.wav", 22264, 22050},
      {"generated-sox/imaadpcm-11025-mono.wav", 11110, 11025},
      {"generated-malformed/msadpcm-mono-truncated-mid-block.wav", 1012, 22050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPlayed(kWav + c.name, false, c.frames, c.rate);
  }
}

TEST_F(SoundTest, TheDefaultSoundIsAShortChimeThatEndsInSilence) {
  const backend::Samples& chime = DefaultSound();
  // The cast keeps the fraction, which an integer division would drop, giving 0 for anything under
  // a second.
  const double seconds = static_cast<double>(chime.values.size()) / chime.rate;
  EXPECT_GE(seconds, 0.3);
  EXPECT_LE(seconds, 0.6);
  // A sound that starts or stops away from zero can be heard as a click.
  EXPECT_EQ(chime.values.front(), 0);
  EXPECT_EQ(chime.values.back(), 0);
}

TEST_F(SoundTest, AWindowsStyleNameFindsTheFileWhateverItsCase) {
  const std::string actual = Write("Sounds/Start.WAV", kOneSecond);
  const std::string name = folder.string() + "\\SOUNDS\\start.wav";

  sndPlaySoundA(name.c_str(), SND_ASYNC);

  ASSERT_EQ(Played().size(), 1u);
  // The device is given the name as it is on disk, not as it was asked for.
  EXPECT_EQ(Played()[0].path, actual);
  EXPECT_FALSE(Played()[0].defaultSound);
}

TEST_F(SoundTest, SyncReturnsWhenTheSoundHasEndedAndAsyncAtOnce) {
  // Starting at 500 tells an end time from a length: the first sound ends at 500 + 1000 = 1500,
  // the second at 1500 + 1000 = 2500.
  backend::headless::Instance().AdvanceTime(500);

  sndPlaySoundA(valid.c_str(), SND_SYNC);
  EXPECT_EQ(Now(), 1500u);
  sndPlaySoundA(valid.c_str(), SND_ASYNC);
  EXPECT_EQ(Now(), 1500u);

  ASSERT_EQ(Played().size(), 2u);
  EXPECT_TRUE(Played()[0].waitedFor);
  EXPECT_EQ(Played()[0].endedAtMs, 1500u);
  EXPECT_FALSE(Played()[1].waitedFor);
  EXPECT_EQ(Played()[1].endedAtMs, 2500u);
}

TEST_F(SoundTest, ABlockingPlayOfTheDefaultSoundLastsTheChime) {
  sndPlaySoundA("/no/such/file.wav", SND_SYNC);

  ASSERT_EQ(Played().size(), 1u);
  EXPECT_TRUE(Played()[0].defaultSound);
  // The clock starts at 0 here, so the time reached is the length itself.
  EXPECT_EQ(Now(), Played()[0].lengthMs);
}

TEST_F(SoundTest, EachNewSoundEndsTheOneStillPlaying) {
  sndPlaySoundA(valid.c_str(), SND_ASYNC);  // enter
  backend::headless::Instance().AdvanceTime(200);
  sndPlaySoundA("/no/such/file.wav", SND_ASYNC);  // exit, cut off by ...
  sndPlaySoundA(valid.c_str(), SND_SYNC);         // ... a click, held to its end

  ASSERT_EQ(Played().size(), 3u);
  // The first would have ended at 1000 but is cut at 200; the second is cut in the moment it
  // starts; the third runs from 200 for its full 1000.
  EXPECT_EQ(Played()[0].endedAtMs, 200u);
  EXPECT_EQ(Played()[1].endedAtMs, 200u);
  EXPECT_EQ(Played()[2].endedAtMs, 1200u);
  EXPECT_EQ(Now(), 1200u);
}

TEST_F(SoundTest, WithoutADeviceEveryCallReturnsAtOnceAndPlaysNothing) {
  AudioDevice().hasDevice = false;

  EXPECT_FALSE(sndPlaySoundA(valid.c_str(), SND_SYNC));
  EXPECT_FALSE(sndPlaySoundA("/no/such/file.wav", SND_SYNC));

  EXPECT_TRUE(Played().empty());
  // A SND_SYNC call that waited would have moved the clock.
  EXPECT_EQ(Now(), 0u);
}

// Unlike a name that finds no file, null does not bring the default sound.
TEST_F(SoundTest, ANullNamePlaysNothing) {
  EXPECT_FALSE(sndPlaySoundA(nullptr, SND_SYNC));
  EXPECT_TRUE(Played().empty());
}

}  // namespace
