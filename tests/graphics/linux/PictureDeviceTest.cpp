// Devices in a picture's place, as a damaged or hostile disc may link them: refused at once
// as files that cannot be opened, never read.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics/Picture.h"
#include "platform/system/Exception.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureDevices, ALinkToADeviceCannotBeOpened) {
  const TempFolder folder;
  const struct {
    const char* link;
    const char* device;
  } cases[] = {{"zero.bmp", "/dev/zero"}, {"random.emf", "/dev/urandom"}};
  for (const auto& c : cases) {
    const std::string name = folder.Path(c.link);
    fs::create_symlink(c.device, name);
    TPicture picture;
    try {
      picture.LoadFromFile(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Cannot open file " + name);
    }
  }
}

}  // namespace
