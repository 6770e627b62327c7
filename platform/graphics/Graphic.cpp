/*
 * Reads the whole file first, then hands its bytes to the kind's own LoadFromBytes.
 */
#include "platform/graphics/Graphic.h"

void TGraphic::LoadFromFile(const std::string& FileName) {
  LoadFromBytes(ReadPictureFile(FileName));
}
