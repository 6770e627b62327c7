#pragma once
// A Windows or enhanced metafile picture. Loading checks the headers and keeps the file;
// the records are played into pixels at the picture's size when it is first drawn, once
// for this picture and its copies, by the thread that makes pictures (PictureMaking.h).
#include <memory>
#include <optional>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PictureMaking.h"
#include "platform/graphics/metafile/MetafileHeader.h"

class TMetafile : public TGraphic {
 public:
  int Width() const override;
  int Height() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises "Metafile is not valid" for contents that are neither kind, and "Stream read
  // error" for an enhanced metafile shorter than its header says.
  void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
  // Nothing for a picture of no pixels, and, while the window is drawn, for one still being
  // made. Of a picture larger than any screen, only the top-left part a screen can show.
  const PixelImage* DrawnPixels() const override;
  std::size_t MemoryBytes() const override;
  // The records played again at that size, kept for the last size asked.
  bool DrawnAtAnySize() const override { return true; }
  const PixelImage* PixelsAtSize(int width, int height) const override;

 private:
  struct Contents {
    std::shared_ptr<const std::vector<std::uint8_t>> file;  // also the makings' own
    MetafileHeader header;
    std::unique_ptr<PictureMaking> drawn;
    int sizedWidth = -1, sizedHeight = -1;
    std::unique_ptr<PictureMaking> sized;
  };
  std::shared_ptr<Contents> FContents;
};

// The most pixels on either side that a metafile is rasterised with: more than the largest
// screens of these machines show.
constexpr int kLargestMetafileRaster = 4096;
