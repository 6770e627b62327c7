#include "platform/graphics/Metafile.h"

#include "platform/graphics/PictureErrors.h"

std::unique_ptr<TGraphic> TMetafile::Clone() const {
  return std::make_unique<TMetafile>(*this);
}

void TMetafile::LoadFromBytes(std::vector<std::uint8_t>) {
  throw EInvalidGraphic(kMetafileNotValid);
}
