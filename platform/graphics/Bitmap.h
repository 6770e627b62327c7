#pragma once
// A bitmap picture, decoded when it is loaded and kept in the window surface's layout.
#include <memory>

#include "platform/graphics/Graphic.h"

class TBitmap : public TGraphic {
 public:
  TBitmap();  // empty, 0 by 0
  explicit TBitmap(PixelImage pixels);

  int Width() const override { return FPixels->Width(); }
  int Height() const override { return FPixels->Height(); }
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises "Bitmap image is not valid" or "Stream read error" for bad contents.
  void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
  const PixelImage* DrawnPixels() const override { return FPixels.get(); }
  std::size_t MemoryBytes() const override { return FPixels->PixelCount() * 4; }

 private:
  // Never changed once made, so copies share it.
  std::shared_ptr<const PixelImage> FPixels;
};
