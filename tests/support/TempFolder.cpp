/*
 * Makes a uniquely named folder for a test, writes files and folders below it, and removes the
 * whole tree when the object goes.
 */
#include "tests/support/TempFolder.h"

#include <fstream>
#include <random>
#include <stdexcept>

TempFolder::TempFolder() {
  // A name nobody else has: create_directory fails for one that exists.
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate =
        std::filesystem::temp_directory_path() / ("discmenu-test-" + std::to_string(entropy()));
    std::error_code error;
    // Checking and creating are one step, so two test processes cannot both take a name. A failure
    // leads to another random name.
    if (std::filesystem::create_directory(candidate, error)) {
      FPath = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The form with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(FPath, ignored);
}

std::string TempFolder::Path(std::string_view name) const {
  return FPath.string() + "/" + std::string(name);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Writes by length in binary mode, so zero bytes and line ends arrive unchanged.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TempFolder::MakeFolder(std::string_view name) const {
  const std::string path = Path(name);
  std::filesystem::create_directories(path);
  return path;
}
