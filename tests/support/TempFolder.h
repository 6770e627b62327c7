#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything
// in it at the end.
#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The full path of a name inside the folder, with "/" between them.
  std::string Path(std::string_view name) const;
  // Writes the bytes to the name (replacing the file in place), creating its folders.
  std::string Write(std::string_view name, std::string_view bytes) const;
  std::string MakeFolder(std::string_view name) const;

 private:
  std::filesystem::path FPath;
};
