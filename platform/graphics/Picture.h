#pragma once
// A picture: empty, or holding one graphic (bitmap, icon or metafile) of any size.
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Graphic.h"

class TPicture {
 public:
  // Chooses the kind by the extension alone (bmp, ico, wmf, emf in any case) and loads the
  // file into a new graphic of that kind, or shares the one of another picture of the same
  // unchanged file (PictureCache.h). Raises "Unknown picture file extension (.%s)" for any
  // other, and the kind's errors; on an error the picture stays as it was.
  void LoadFromFile(const std::string& FileName);
  // Takes a copy of Source's contents; empty when Source is nothing or empty.
  void Assign(const TPicture* Source);
  // Takes a copy of Graphic; empty when Graphic is nothing.
  void SetGraphic(const TGraphic* Graphic);

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Holds a graphic, even one of 0 by 0.
  bool HasImage() const { return FGraphic != nullptr; }
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Called when the contents have changed (a load that succeeded, an assignment).
  std::function<void()> OnChange;

 private:
  // Never changed once made, so pictures share it.
  std::shared_ptr<TGraphic> FGraphic;
};

// The characters after the last dot of the file's own name (not of a folder), without the
// dot; empty when the name has none.
std::string PictureFileExtension(const std::string& FileName);
