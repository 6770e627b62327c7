// The sound service on SDL's disk audio driver, which writes what the device plays to a file
// at the pace of a real device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/headless/WaveLength.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/system/Sound.h"
#include "platform/system/linux/DefaultSound.h"
#include "tests/support/WaveFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kWav = DISCMENU_CORPUS_DIR "/wav/";
// Two channels of 16-bit samples, the format in which the disk driver's file is measured here.
constexpr std::size_t kFrameBytes = 4;
constexpr double kFramesPerSecond = 44100;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes one environment variable for a scope; a null value removes it. The name is kept as a
// pointer, so it must outlive the object, as a literal does. The tests declare these before the
// audio object, which is therefore destroyed while the changed values still hold.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the setenv or unsetenv that follows may invalidate what getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The program's own device, as sndPlaySoundA uses it, writing into one file for the process.
class DiskDevice {
 public:
  // The first call sets the environment, so it must come before the process's first sndPlaySoundA.
  // The folder lives until the process ends, since the tests share its one output file.
  static DiskDevice& Get() {
    static DiskDevice device;
    return device;
  }
  ~DiskDevice() { fs::remove_all(folder_); }

  std::size_t Written() const { return fs::exists(File()) ? fs::file_size(File()) : 0; }
  fs::path File() const { return folder_ / "played.raw"; }
  // A wave the test made, by its name in the device's folder.
  std::string Wave(const std::string& name, const WaveFormat& format, std::size_t frames) const {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << WaveFile(format, frames);
    return path;
  }
  // One second in the device's own format (44.1 kHz 16-bit stereo): it reaches the file
  // unchanged.
  std::string Second() const { return Wave("second.wav", {1, 2, 44100, 16}, 44100); }

  // What the device wrote from offset on, once it holds at least `bytes` of it.
  std::string WrittenFrom(std::size_t offset, std::size_t bytes) const {
    // Polls, because the file grows at playing speed. After ten seconds it returns whatever is
    // there, and the caller's own check on the content then fails instead of the test hanging.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Written() < offset + bytes && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Contents(File()).substr(offset);
  }

 private:
  DiskDevice() {
    // A writable array, not a pointer to a literal: mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/discmenu-audio-XXXXXX";
    folder_ = mkdtemp(pattern);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    // The device's rate would otherwise be the first sound's, which depends on the tests run.
    setenv("SDL_AUDIO_FREQUENCY", "44100", 1);
    for (const char* name : {"SDL_AUDIO_FORMAT", "SDL_AUDIO_CHANNELS", "SDL_AUDIO_SAMPLES"})
      unsetenv(name);
  }
  fs::path folder_;
};

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

TEST(SdlSound, ABlockingPlayHoldsTheCallerForTheSoundAndTheDevicePlaysItUnchanged) {
  DiskDevice& device = DiskDevice::Get();
  const std::string second = device.Second();
  const std::string data = Contents(second).substr(kWaveHeader);
  // One second: 44100 frames of 4 bytes.
  ASSERT_EQ(data.size(), 176400u);
  // Earlier tests may have written to the same file, so only what follows this offset is examined.
  const std::size_t before = device.Written();

  const auto start = Clock::now();
  ASSERT_TRUE(sndPlaySoundA(second.c_str(), SND_SYNC));
  // A call that returned without waiting for the one-second wave would fall far short of this.
  EXPECT_GE(Seconds(Clock::now() - start), 0.9);

  // Searched for, not compared from the first byte, since silence may come before the sound.
  EXPECT_NE(device.WrittenFrom(before, data.size()).find(data), std::string::npos);
}

TEST(SdlSound, ANameThatNamesNoWaveFilePlaysTheDefaultChime) {
  DiskDevice& device = DiskDevice::Get();
  // Samples divided by samples per second: the chime's length in seconds.
  const double chime = static_cast<double>(DefaultSound().values.size()) / DefaultSound().rate;
  const std::size_t before = device.Written();

  const auto start = Clock::now();
  ASSERT_TRUE(sndPlaySoundA("/no/such/folder/sound.wav", SND_SYNC));
  EXPECT_GE(Seconds(Clock::now() - start), chime * 0.9);

  // The cast drops a partial frame before the multiplication, so the size is a whole number of
  // frames.
  const std::size_t chimeBytes = static_cast<std::size_t>(chime * kFramesPerSecond) * kFrameBytes;
  const std::string played = device.WrittenFrom(before, chimeBytes);
  const std::size_t first = played.find_first_not_of('\0');
  const std::size_t last = played.find_last_not_of('\0');
  // If nothing but silence was written, both positions are npos and their difference below would
  // mean nothing.
  ASSERT_NE(first, std::string::npos);
  const double heard = static_cast<double>(last - first) / kFrameBytes / kFramesPerSecond;
  // Trimming zeros may also take quiet samples from the chime's own ends, hence the margin.
  EXPECT_NEAR(heard, chime, 0.03);
}

TEST(SdlSound, WithoutADeviceNothingPlaysEveryTime) {
  // Get must run before the ScopedEnv lines: on first use its constructor sets SDL_DISKAUDIOFILE
  // itself and would replace the path that can't be opened.
  const std::string second = DiskDevice::Get().Second();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/no/such/folder/played.raw");
  const auto audio = backend::CreateSdlAudio();
  EXPECT_FALSE(audio->Play(second, DefaultSound));
  // Asked again, so that a failed first attempt can't leave a state in which the next one claims
  // to play.
  EXPECT_FALSE(audio->Play(second, DefaultSound));
}

TEST(SdlSound, AFifoOrADeviceFilePlaysTheDefaultSoundWithoutBlocking) {
  // Called for its effect on the environment, which has to precede the overrides below.
  DiskDevice::Get();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
  const auto audio = backend::CreateSdlAudio();
  const fs::path fifo = DiskDevice::Get().File().parent_path() / "fifo.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // None of these is a regular file: opening a fifo without a writer would block, /dev/zero never
  // ends, and /tmp is a folder.
  for (const std::string& path : {fifo.string(), std::string("/dev/zero"), std::string("/tmp")}) {
    SCOPED_TRACE(path);
    const auto started = audio->Play(path, DefaultSound);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->fallback);
  }
}

TEST(SdlSound, TheDeviceTakesTheRateOfTheFirstSoundWithinTheUsualRates) {
  const DiskDevice& device = DiskDevice::Get();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
  // DiskDevice has fixed the frequency at 44100; it is removed here so that the first sound can
  // decide.
  ScopedEnv rate("SDL_AUDIO_FREQUENCY", nullptr);
  // A first sound at 22050 or 44100 keeps its rate, while one at 8000 is raised to 22050.
  const struct {
    std::string first;
    int rate;
  } cases[] = {{device.Wave("pcm-22050.wav", {1, 1, 22050, 16}, 22050), 22050},
               {device.Wave("alaw-8000.wav", {6, 1, 8000, 8}, 8000), 22050},
               {device.Second(), 44100}};
  const std::string later11025 = device.Wave("u8-11025.wav", {1, 1, 11025, 8}, 11025);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // A fresh object for each case, since the first sound it plays settles the rate for the later
    // ones.
    const auto audio = backend::CreateSdlAudio();
    const auto first = audio->Play(c.first, DefaultSound);
    const auto later = audio->Play(later11025, DefaultSound);
    ASSERT_TRUE(first && later);
    EXPECT_EQ(first->rate, c.rate);
    EXPECT_EQ(later->rate, c.rate);
    // 11025 frames at 11025 Hz last one second, which is 22050 or 44100 frames once converted to
    // the device's rate.
    EXPECT_EQ(later->frames, static_cast<std::uint64_t>(c.rate));  // one second
  }
}

// The in-process tests judge wave files by their headers; SDL decodes them. Both must agree,
// on the waves the tests make and on every wave of the corpus where there is one.
void ExpectSameJudgement(backend::Audio& audio, const fs::path& path) {
  // A failed ASSERT leaves only this function, so the callers' loops go on to the next wave; the
  // trace names the one that failed.
  SCOPED_TRACE(path.string());
  const std::optional<backend::Started> started = audio.Play(path, DefaultSound);
  ASSERT_TRUE(started);
  const backend::Started& sdl = *started;
  const auto model = backend::headless::ReadWaveLength(path);
  // A readable header with no frames counts as unplayable, to match SDL falling back to the
  // default sound.
  const bool modelPlays = model && model->frames > 0;
  ASSERT_EQ(modelPlays, !sdl.fallback);
  // After a fallback the frames are those of the default sound, so there is no length to compare.
  if (!modelPlays) return;
  const double sdlSeconds = static_cast<double>(sdl.frames) / sdl.rate;
  const double modelSeconds = static_cast<double>(model->frames) / model->rate;
  // Compared in seconds, because SDL's frames are counted at the device's rate and the model's at
  // the file's. Conversion may round by one device frame; the tiny addition absorbs floating-point
  // error.
  EXPECT_NEAR(sdlSeconds, modelSeconds, 1.0 / sdl.rate + 1e-9);
}

TEST(SdlSound, TheHeadlessJudgementOfTheTestsWavesMatchesSdl) {
  const DiskDevice& device = DiskDevice::Get();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
  const auto audio = backend::CreateSdlAudio();
  // Keeps at most 1001 bytes after the header; the odd count would split a 16-bit sample at the
  // cut.
  const std::string cut = WaveFile({}, 1000).substr(0, kWaveHeader + 1001);
  const std::string made[] = {device.Wave("s16.wav", {1, 2, 22050, 16}, 2205),
                              device.Wave("u8.wav", {1, 1, 11025, 8}, 23),
                              device.Wave("ulaw.wav", {7, 1, 8000, 8}, 800),
                              device.Wave("mp3.wav", {0x55, 1, 22050, 16}, 9),
                              device.Wave("s20.wav", {1, 1, 22050, 20}, 9),
                              device.Wave("empty.wav", {}, 0)};
  for (const std::string& path : made) ExpectSameJudgement(*audio, path);
  const fs::path truncated = fs::path(made[0]).parent_path() / "cut.wav";
  std::ofstream(truncated, std::ios::binary) << cut;
  ExpectSameJudgement(*audio, truncated);
}

TEST(SdlSound, TheHeadlessJudgementOfEveryCorpusWaveMatchesSdl) {
  if (!fs::is_directory(kWav)) GTEST_SKIP() << "no corpus of wave files at " << kWav;
  DiskDevice::Get();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
  const auto audio = backend::CreateSdlAudio();
  int waves = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kWav)) {
    // The comparison is case-sensitive, so a file ending in .WAV is passed over and not counted.
    if (entry.path().extension() != ".wav") continue;
    ++waves;
    ExpectSameJudgement(*audio, entry.path());
  }
  // Keeps the test from passing on a folder that exists but holds few or no waves.
  EXPECT_GT(waves, 30);
}

}  // namespace
