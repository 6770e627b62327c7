#pragma once
// Pictures whose making may take long (a metafile's records played into pixels, which may
// take up to the first playing's time) are made by a thread of their own, one after another,
// so that the window stays drawn and answers meanwhile. A drawing of the window (while a
// PaintWait lives) waits for them a short while in all; it shows what is made by then, and
// the window is drawn again once the rest is. Outside a drawing, a picture asked for is
// waited for until it is made.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/graphics/codecs/PixelImage.h"

// Makes the pixels, or nothing; `abandoned` is set once no one wants them, and the making
// then ends as soon as it can.
using PictureMaker = std::function<std::optional<PixelImage>(const std::atomic<bool>& abandoned)>;

class PictureMaking {
 public:
  explicit PictureMaking(PictureMaker make);  // queued at once
  // Abandons it; while it is being made, waits for its maker to end, which is soon.
  ~PictureMaking();
  PictureMaking(const PictureMaking&) = delete;
  PictureMaking& operator=(const PictureMaking&) = delete;

  // The pixels made, once they are (waited for as a drawing allows); null until then, and
  // for nothing made.
  const PixelImage* Pixels();

  struct Job;

 private:
  std::shared_ptr<Job> job_;
};

// How long a drawing of the window waits, in all, for the pictures it shows: time enough for
// any ordinary picture, short enough that the window still answers at once.
inline constexpr std::chrono::milliseconds kPaintWait{100};

// Lives while the window is drawn, on the thread that draws it.
class PaintWait {
 public:
  explicit PaintWait(std::chrono::milliseconds wait = kPaintWait);
  ~PaintWait();
  PaintWait(const PaintWait&) = delete;
  PaintWait& operator=(const PaintWait&) = delete;

  // Whether a picture the drawing asked for was still being made at its end.
  bool PicturesLeft() const { return picturesLeft_; }

  // For PictureMaking. A drawing that allows no wait only asks for its pictures.
  std::chrono::steady_clock::time_point Until() const { return until_; }
  bool Waits() const { return waits_; }
  void NoteLeft() { picturesLeft_ = true; }
  static PaintWait* Current();

 private:
  std::chrono::steady_clock::time_point until_;
  bool waits_;
  PaintWait* outer_;
  bool picturesLeft_ = false;
};

// How many pictures have been made so far: a drawing that left some can tell when to draw again.
std::uint64_t PicturesMade();
