/*
 * Fills a picture from a file, a graphic or another picture, and calls OnChange once the new
 * contents are in place. For a file, the extension picks an empty graphic, which is filled only if
 * the cache has no living one to share.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PictureCache.h"
#include "platform/graphics/PictureErrors.h"
#include "platform/system/TextCase.h"

namespace {

std::unique_ptr<TGraphic> GraphicForExtension(const std::string& extension) {
  if (SameText(extension, "bmp")) return std::make_unique<TBitmap>();
  if (SameText(extension, "ico")) return std::make_unique<TIcon>();
  if (SameText(extension, "wmf") || SameText(extension, "emf"))
    return std::make_unique<TMetafile>();
  throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
}

}  // namespace

std::string PictureFileExtension(const std::string& FileName) {
  const std::size_t nameStart = FileName.find_last_of("\\/:");
  const std::size_t dot = FileName.find_last_of('.');
  // A dot before the last separator belongs to a folder: in "C:\a.b\pic" the dot is at 4 and the
  // separator at 6, so the result is empty.
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return {};
  return FileName.substr(dot + 1);
}

void TPicture::LoadFromFile(const std::string& FileName) {
  std::unique_ptr<TGraphic> kind = GraphicForExtension(PictureFileExtension(FileName));
  FGraphic = LoadSharedGraphic(FileName, [&](std::vector<std::uint8_t> bytes) {
    kind->LoadFromBytes(std::move(bytes));
    return std::move(kind);
  });
  if (OnChange) OnChange();
}

void TPicture::Assign(const TPicture* Source) {
  SetGraphic(Source ? Source->Graphic() : nullptr);
}

void TPicture::SetGraphic(const TGraphic* Graphic) {
  // The clone is made before the old graphic is let go, so a picture can be given its own graphic.
  FGraphic = Graphic ? Graphic->Clone() : nullptr;
  if (OnChange) OnChange();
}
