#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureCache.h"

// The identity is asked before and after the reading: a file that changed meanwhile is
// another file's picture.
TPictureFile ReadIdentifiedPictureFile(const std::string& FileName) {
  TPictureFile file{{}, PictureFileIdentity(FileName)};
  file.Bytes = ReadPictureFile(FileName);
  if (file.Identity != PictureFileIdentity(FileName)) file.Identity.reset();
  return file;
}
