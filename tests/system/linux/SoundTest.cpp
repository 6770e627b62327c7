#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/headless/Headless.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/system/Sound.h"
#include "platform/system/linux/DefaultSound.h"

namespace {

namespace fs = std::filesystem;
using backend::headless::AudioDevice;
using backend::headless::PlayedSound;

const std::string kWav = DISCMENU_CORPUS_DIR "/wav/";
const std::string kValid = kWav + "generated-sox/pcm-s16-22050-mono.wav";  // 1000 ms

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend::headless::Instance().Reset();
    AudioDevice().Reset();
    char pattern[] = "/tmp/discmenu-sound-XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = folder / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  static std::uint64_t Now() { return backend::headless::Instance().TicksMs(); }
  static const std::vector<PlayedSound>& Played() { return AudioDevice().played; }

  fs::path folder;
};

// A name is under the corpus' wav folder, or in the test's own folder when it starts with "@".
struct Case {
  const char* what;
  std::string name;
  bool defaultSound;
  std::uint64_t frames;  // of the wave file; unused for the default sound
  int rate;
};

TEST_F(SoundTest, PlaysWhatTheFileHoldsAndTheDefaultSoundForAnythingElse) {
  const Case cases[] = {
      {"16-bit PCM", "generated-sox/pcm-s16-22050-mono.wav", false, 22050, 22050},
      {"8-bit PCM", "generated-sox/pcm-u8-11025-mono.wav", false, 11025, 11025},
      {"8-bit of odd length", "generated-sox/pcm-u8-11025-mono-oddlength.wav", false, 23, 11025},
      {"MS ADPCM", "generated-sox/msadpcm-22050-mono.wav", false, 22264, 22050},
      {"IMA ADPCM", "generated-sox/imaadpcm-11025-mono.wav", false, 11110, 11025},
      {"mu-law", "generated-sox/ulaw-8000-stereo.wav", false, 8000, 8000},
      {"truncated in a sample: the whole samples",
       "generated-malformed/pcm-s16-mono-truncated-mid-sample.wav", false, 500, 22050},
      {"ADPCM truncated in a block: the whole blocks",
       "generated-malformed/msadpcm-mono-truncated-mid-block.wav", false, 1012, 22050},
      {"sizes beyond the file: what it holds",
       "generated-malformed/pcm-s16-mono-sizes-ffffffff.wav", false, 22050, 22050},
      {"no data after the header", "generated-malformed/pcm-s16-mono-header-only.wav", true, 0, 0},
      {"a data chunk of size 0", "generated-malformed/pcm-s16-mono-datasize-zero.wav", true, 0, 0},
      {"a format SDL does not decode",
       "generated-malformed/pcm-data-with-unsupported-formattag-0x55.wav", true, 0, 0},
      {"20-bit PCM", "scipy/test-1234Hz-le-1ch-10S-20bit-extra.wav", true, 0, 0},
      {"big-endian RIFX", "scipy/test-44100Hz-be-1ch-4bytes.wav", true, 0, 0},
      {"no data chunk", "scipy/test-44100Hz-le-1ch-4bytes-early-eof-no-data.wav", true, 0, 0},
      {"missing", "generated-sox/no-such-file.wav", true, 0, 0},
      {"empty", "@empty.wav", true, 0, 0},
      {"not a wave", "@readme.wav", true, 0, 0},
      {"a folder", "@folder.wav", true, 0, 0},
  };
  Write("empty.wav", "");
  Write("readme.wav", "RIFF but not a wave at all");
  fs::create_directory(folder / "folder.wav");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioDevice().Reset();
    const std::string path =
        c.name[0] == '@' ? (folder / (c.name.c_str() + 1)).string() : kWav + c.name;
    EXPECT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
    ASSERT_EQ(Played().size(), 1u);
    const PlayedSound& played = Played()[0];
    EXPECT_EQ(played.path, path);
    EXPECT_EQ(played.defaultSound, c.defaultSound);
    if (c.defaultSound) {
      EXPECT_EQ(played.frames, DefaultSound().values.size());
    } else {
      EXPECT_EQ(played.frames, c.frames);
      EXPECT_EQ(played.rate, c.rate);
    }
  }
}

TEST_F(SoundTest, TheDefaultSoundIsAShortChimeThatEndsInSilence) {
  const backend::Samples& chime = DefaultSound();
  const double seconds = static_cast<double>(chime.values.size()) / chime.rate;
  EXPECT_GE(seconds, 0.3);
  EXPECT_LE(seconds, 0.6);
  EXPECT_EQ(chime.values.front(), 0);
  EXPECT_EQ(chime.values.back(), 0);
}

TEST_F(SoundTest, AWindowsStyleNameFindsTheFileWhateverItsCase) {
  const std::string content = [] {
    std::ifstream in(kValid, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const std::string actual = Write("Sounds/Start.WAV", content);
  const std::string name = folder.string() + "\\SOUNDS\\start.wav";

  sndPlaySoundA(name.c_str(), SND_ASYNC);

  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].path, actual);
  EXPECT_FALSE(Played()[0].defaultSound);
}

TEST_F(SoundTest, SyncReturnsWhenTheSoundHasEndedAndAsyncAtOnce) {
  backend::headless::Instance().AdvanceTime(500);

  sndPlaySoundA(kValid.c_str(), SND_SYNC);
  EXPECT_EQ(Now(), 1500u);
  sndPlaySoundA(kValid.c_str(), SND_ASYNC);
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
  EXPECT_EQ(Now(), Played()[0].lengthMs);
}

TEST_F(SoundTest, EachNewSoundEndsTheOneStillPlaying) {
  sndPlaySoundA(kValid.c_str(), SND_ASYNC);  // enter
  backend::headless::Instance().AdvanceTime(200);
  sndPlaySoundA("/no/such/file.wav", SND_ASYNC);  // exit, cut off by ...
  sndPlaySoundA(kValid.c_str(), SND_SYNC);        // ... a click, held to its end

  ASSERT_EQ(Played().size(), 3u);
  EXPECT_EQ(Played()[0].endedAtMs, 200u);
  EXPECT_EQ(Played()[1].endedAtMs, 200u);
  EXPECT_EQ(Played()[2].endedAtMs, 1200u);
  EXPECT_EQ(Now(), 1200u);
}

TEST_F(SoundTest, WithoutADeviceEveryCallReturnsAtOnceAndPlaysNothing) {
  AudioDevice().hasDevice = false;

  EXPECT_FALSE(sndPlaySoundA(kValid.c_str(), SND_SYNC));
  EXPECT_FALSE(sndPlaySoundA("/no/such/file.wav", SND_SYNC));

  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Now(), 0u);
}

TEST_F(SoundTest, ANullNamePlaysNothing) {
  EXPECT_FALSE(sndPlaySoundA(nullptr, SND_SYNC));
  EXPECT_TRUE(Played().empty());
}

}  // namespace
