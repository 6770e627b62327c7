/*
 * Keeps an icon file's bytes and directory in a Contents block that copies share, and turns one
 * entry into pixels at the system's icon size on the first draw. Width and Height report that size
 * as soon as a load succeeds, before anything is decoded.
 */
#include "platform/graphics/Icon.h"

#include "platform/system/SystemMetrics.h"

namespace {

std::optional<PixelImage> DecodeForDrawing(const std::vector<std::uint8_t>& file,
                                           const std::vector<IconEntry>& entries) {
  const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
  const auto chosen = ChooseIconEntry(entries, file, width, height);
  if (!chosen) return std::nullopt;
  std::optional<PixelImage> image = DecodeIconImage(file, entries[*chosen]);
  if (!image || image->PixelCount() == 0) return std::nullopt;
  if (image->Width() == width && image->Height() == height) return image;
  return ScaleImage(*image, width, height);
}

}  // namespace

int TIcon::Width() const {
  return FContents ? GetSystemMetrics(SM_CXICON) : 0;
}
int TIcon::Height() const {
  return FContents ? GetSystemMetrics(SM_CYICON) : 0;
}

std::size_t TIcon::MemoryBytes() const {
  if (!FContents) return 0;
  // Counts the drawn pixels before they exist, at four bytes each: a 32 by 32 icon adds 4096 to
  // the file's size.
  return FContents->file.size() + static_cast<std::size_t>(Width()) * Height() * 4;
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  return std::make_unique<TIcon>(*this);
}

void TIcon::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  // A fresh block leaves copies on their old contents, and a directory that raises leaves this
  // icon on its own.
  auto contents = std::make_shared<Contents>();
  contents->entries = ReadIconDirectory(bytes);
  contents->file = std::move(bytes);
  FContents = std::move(contents);
}

const PixelImage* TIcon::DrawnPixels() const {
  if (!FContents) return nullptr;
  // The flag is separate from the pixels so that an image that cannot be decoded is not tried
  // again at each draw.
  if (!FContents->decoded) {
    FContents->drawn = DecodeForDrawing(FContents->file, FContents->entries);
    FContents->decoded = true;
  }
  return FContents->drawn ? &*FContents->drawn : nullptr;
}
