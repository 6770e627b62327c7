#include "platform/graphics/Canvas.h"

#include <algorithm>

#include "platform/graphics/Graphic.h"

namespace {

// dst * alpha / 255 for each 8-bit channel at once, rounded to nearest.
std::uint32_t ScaleChannels(std::uint32_t dst, std::uint32_t alpha) {
  std::uint32_t redBlue = (dst & 0xFF00FF) * alpha + 0x800080;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  std::uint32_t green = ((dst >> 8) & 0xFF) * alpha + 0x80;
  green = ((green + (green >> 8)) >> 8) & 0xFF;
  return redBlue | green << 8;
}

// A premultiplied source pixel over an opaque one: src + dst * (255 - alpha) / 255, each
// channel saturated at 255.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t alpha = src >> 24;
  if (alpha == 0xFF) return src;
  const std::uint32_t under = ScaleChannels(dst, 255 - alpha);
  std::uint32_t sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = ((src >> shift) & 0xFF) + ((under >> shift) & 0xFF);
    sum |= std::min<std::uint32_t>(c, 0xFF) << shift;
  }
  return kOpaque | sum;
}

std::uint32_t* TargetRow(const backend::PixelBuffer& target, std::int64_t y) {
  return reinterpret_cast<std::uint32_t*>(target.pixels + y * target.stride);
}

}  // namespace

TCanvas::TCanvas(const backend::PixelBuffer& target)
    : target_(target),
      clipLeft_(0),
      clipTop_(0),
      clipRight_(target.pixels ? target.width : 0),
      clipBottom_(target.pixels ? target.height : 0) {}

void TCanvas::IntersectClip(const TRect& rect) {
  clipLeft_ = std::max(clipLeft_, originX_ + rect.Left);
  clipTop_ = std::max(clipTop_, originY_ + rect.Top);
  clipRight_ = std::max(clipLeft_, std::min(clipRight_, originX_ + rect.Right));
  clipBottom_ = std::max(clipTop_, std::min(clipBottom_, originY_ + rect.Bottom));
}

void TCanvas::MoveOrigin(int dx, int dy) {
  originX_ += dx;
  originY_ += dy;
}

TCanvas::Bounds TCanvas::ClipBounds() const {
  return {clipLeft_ - originX_, clipTop_ - originY_, clipRight_ - originX_, clipBottom_ - originY_};
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  // As GDI: an empty rectangle fills nothing.
  const std::int64_t left = std::max(clipLeft_, originX_ + rect.Left);
  const std::int64_t top = std::max(clipTop_, originY_ + rect.Top);
  const std::int64_t right = std::min(clipRight_, originX_ + rect.Right);
  const std::int64_t bottom = std::min(clipBottom_, originY_ + rect.Bottom);
  if (right <= left || bottom <= top) return;
  const std::uint32_t pixel = ColorToPixel(color);
  for (std::int64_t y = top; y < bottom; ++y) {
    std::uint32_t* row = TargetRow(target_, y);
    std::fill(row + left, row + right, pixel);
  }
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  const PixelImage* image = Graphic ? Graphic->DrawnPixels() : nullptr;
  if (!image || image->PixelCount() == 0) return;
  const std::int64_t x0 = originX_ + X, y0 = originY_ + Y;
  const std::int64_t left = std::max(clipLeft_, x0), top = std::max(clipTop_, y0);
  const std::int64_t right = std::min(clipRight_, x0 + image->Width());
  const std::int64_t bottom = std::min(clipBottom_, y0 + image->Height());
  if (right <= left || bottom <= top) return;
  const bool opaque = image->Format() == PixelFormat::Rgb24;
  for (std::int64_t y = top; y < bottom; ++y) {
    const std::uint32_t* from = image->Row(static_cast<int>(y - y0)) + (left - x0);
    std::uint32_t* to = TargetRow(target_, y) + left;
    const std::int64_t count = right - left;
    if (opaque) {
      for (std::int64_t i = 0; i < count; ++i) to[i] = kOpaque | from[i];
    } else {
      for (std::int64_t i = 0; i < count; ++i) to[i] = Over(from[i], to[i]);
    }
  }
}

std::uint32_t ColorToPixel(TColor color) {
  const auto value = static_cast<std::uint32_t>(ColorToRGB(color));
  return kOpaque | (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}
