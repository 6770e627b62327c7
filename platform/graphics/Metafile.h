#pragma once
// A Windows or enhanced metafile picture. Its decoder is not written yet: every load fails
// as damaged contents do.
#include "platform/graphics/Graphic.h"

class TMetafile : public TGraphic {
 public:
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises "Metafile is not valid".
  void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
  const PixelImage* DrawnPixels() const override { return nullptr; }
};
