/*
 * Compares the program's folder with the path the system reports, then checks how a sound's name
 * becomes a path in that folder and reaches the headless audio device with its flag. The device is
 * shared by the whole process, so the sound tests reset the backend before they count what was
 * played.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "launcher/ProgramFolder.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/system/Sound.h"

namespace {

using backend::headless::AudioDevice;

TEST(ProgramFolder, IsTheRunningProgramsOwnFolderEndingInItsSeparator) {
  char self[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
  ASSERT_GT(length, 0);
  std::string path(self, static_cast<std::size_t>(length));
  EXPECT_EQ(ProgramFolder(), path.substr(0, path.rfind('/') + 1));
}

TEST(PlayProgramSound, AnEmptyNamePlaysNothingAndOthersReachTheServiceWithTheirFlag) {
  backend::headless::Instance().Reset();
  PlayProgramSound("", SND_SYNC);
  EXPECT_TRUE(AudioDevice().played.empty());

  PlayProgramSound("missing.wav", SND_ASYNC);
  PlayProgramSound("sounds\\end.wav", SND_SYNC);
  ASSERT_EQ(AudioDevice().played.size(), 2u);
  EXPECT_EQ(AudioDevice().played[0].path, ProgramFolder() + "missing.wav");
  EXPECT_TRUE(AudioDevice().played[0].defaultSound);  // not tested for existence first
  EXPECT_FALSE(AudioDevice().played[0].waitedFor);
  EXPECT_TRUE(AudioDevice().played[1].waitedFor);
}

TEST(PlayProgramSound, APathLongerThan255CharactersReachesTheServiceAsItsFirst255) {
  backend::headless::Instance().Reset();
  const std::string folder = ProgramFolder();
  ASSERT_LT(folder.size(), 250u);
  // Makes the full path exactly 300 characters. The check above keeps the subtraction from
  // wrapping and puts the cut inside the name.
  const std::string name(300 - folder.size(), 'a');
  PlayProgramSound(name, SND_ASYNC);
  ASSERT_EQ(AudioDevice().played.size(), 1u);
  EXPECT_EQ(AudioDevice().played[0].path, (folder + name).substr(0, 255));
}

}  // namespace
