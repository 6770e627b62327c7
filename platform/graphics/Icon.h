#pragma once
// An icon picture. Loading checks the file and keeps it; the image for the standard icon
// size is chosen, decoded and scaled at the first draw, once for this icon and its copies.
#include <memory>
#include <optional>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/codecs/IconFile.h"

class TIcon : public TGraphic {
 public:
  // The standard icon size once loaded, whatever sizes the file holds; 0 by 0 before.
  int Width() const override;
  int Height() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises "Icon image is not valid" or "Stream read error" for a bad header or directory.
  void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
  // Nothing when the chosen image cannot be decoded.
  const PixelImage* DrawnPixels() const override;
  std::size_t MemoryBytes() const override;

 private:
  struct Contents {
    std::vector<std::uint8_t> file;
    std::vector<IconEntry> entries;
    bool decoded = false;
    std::optional<PixelImage> drawn;
  };
  std::shared_ptr<Contents> FContents;
};

// The image resampled to width by height (premultiplied ARGB): enlarged by repeating pixels,
// shrunk smoothly.
PixelImage ScaleImage(const PixelImage& image, int width, int height);
