#pragma once
// A picture's contents of one kind (bitmap, icon, metafile), as TPicture holds them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/codecs/PixelImage.h"

class TGraphic {
 public:
  virtual ~TGraphic() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // A new graphic of the same kind with the same contents.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  // Replaces the contents with the file's. Raises "Cannot open file %s" when the file cannot
  // be read, and the kind's own errors for its contents; on an error nothing changes.
  void LoadFromFile(const std::string& FileName);
  virtual void LoadFromBytes(std::vector<std::uint8_t> bytes) = 0;

  // The pixels that TCanvas.Draw puts down, Width by Height; nothing to draw nothing.
  virtual const PixelImage* DrawnPixels() const = 0;
  // What the contents take, shared by every copy: the decoded pixels, or the file kept and
  // the pixels it is drawn into.
  virtual std::size_t MemoryBytes() const = 0;
  // For a drawing that can be made at any size: its pixels made width by height (or the
  // top-left part of them that a screen can show), drawn as they are. Null for a picture of
  // pixels, which the canvas enlarges, and for a drawing that is not made yet or has nothing
  // to draw.
  virtual bool DrawnAtAnySize() const { return false; }
  virtual const PixelImage* PixelsAtSize(int width, int height) const {
    static_cast<void>(width);
    static_cast<void>(height);
    return nullptr;
  }
};

// The whole of a file named as Windows names it, or "Cannot open file %s" with the name as
// given, or "Stream read error" when reading fails part-way.
std::vector<std::uint8_t> ReadPictureFile(const std::string& FileName);
