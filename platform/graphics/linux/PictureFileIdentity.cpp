/*
 * Builds a text key from a file's resolved path, device, inode, size and times, so that a changed
 * file can be told from its earlier state.
 */
#include <sys/stat.h>

#include "platform/graphics/PictureCache.h"
#include "platform/system/WindowsPath.h"

std::optional<std::string> PictureFileIdentity(const std::string& FileName) {
  const std::string path = ResolveWindowsPath(FileName);
  struct stat info {};
  // stat follows symbolic links, so a link to a plain file passes.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return path + '\n' + std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
         std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
         std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ctim.tv_sec) + '.' +
         std::to_string(info.st_ctim.tv_nsec);
}
