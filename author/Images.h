#pragma once
// The images pack writes of a ready disc folder: an ISO 9660 image with Rock Ridge (for
// Linux: modes, links, long names) and Joliet (for Windows: long and non-ASCII names), and
// the FAT32 file system of a stick. Each is written to a new file beside its final name and
// renamed into place only when whole.
#include <cstdint>
#include <string>
#include <vector>

#include "author/DiscFiles.h"

struct TImageRequest {
  std::string Folder;         // the ready disc folder, its links already replaced by what they name
  std::string File;           // the image's final name
  std::string Label;          // the disc's name, as the author wrote it
  bool Force = false;         // replace an existing file of that name
  std::uintmax_t SizeMB = 0;  // the stick image's size
};

// The names of Files that the image cannot hold as they are, each naming its file.
std::vector<std::string> IsoNameProblems(const TDiscFiles& Files);
std::vector<std::string> FatNameProblems(const TDiscFiles& Files);

// Why the final name may not be written (it exists without --force, or is no plain file);
// empty when it may.
std::string ImageRefusal(const std::string& File, bool Force);

// The stick image's size in MB for the files when none is given.
std::uintmax_t StickImageSizeMB(const TDiscFiles& Files);
// The smallest FAT32 file system mkfs.fat makes of 512-byte clusters.
constexpr std::uintmax_t kSmallestStickMB = 34;

// Empty when written, else why not (and no file was left behind).
std::string WriteIsoImage(const TImageRequest& Request);
std::string WriteStickImage(const TImageRequest& Request);
