/*
 * Draws clipped rectangles and pictures straight into a buffer of 32-bit pixels. Callers'
 * coordinates get the origin added in the menu's units, are scaled to target pixels and are then
 * cut at the clip, so the pixel loops touch only what shows. The clip is kept in target pixels and
 * the origin in menu units, which is why moving the origin leaves the clip where it is. Draw sends
 * a picture either to Put, pixel for pixel, or to PutEnlarged, which works out source positions
 * for the visible columns and rows first.
 */
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/graphics/Graphic.h"

namespace {

// dst * alpha / 255 for each 8-bit channel at once, rounded to nearest.
std::uint32_t ScaleChannels(std::uint32_t dst, std::uint32_t alpha) {
  // Red and blue share one word, 16 bits apart: 255 * 255 + 128 is 65153, so neither product
  // carries into the other.
  std::uint32_t redBlue = (dst & 0xFF00FF) * alpha + 0x800080;
  // Adding the high byte back before the shift divides by 255 without a division: 200 at alpha 128
  // gives 25728, then 25828, then 100.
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
  // Premultiplied: nothing at all, where a drawing left the picture empty.
  if (src == 0) return dst;
  const std::uint32_t under = ScaleChannels(dst, 255 - alpha);
  std::uint32_t sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = ((src >> shift) & 0xFF) + ((under >> shift) & 0xFF);
    // The limit matters for a source whose colour exceeds its alpha; without it the excess would
    // carry into the next channel.
    sum |= std::min<std::uint32_t>(c, 0xFF) << shift;
  }
  return kOpaque | sum;
}

std::uint32_t* TargetRow(const backend::PixelBuffer& target, std::int64_t y) {
  // The stride is applied before the cast, so it counts the buffer's own elements, not 32-bit
  // pixels.
  return reinterpret_cast<std::uint32_t*>(target.pixels + y * target.stride);
}

// Where one pixel of an enlarged picture takes its colour from along a side: source pixel
// first, blended with the next by weight 256ths of it.
struct Tap {
  int first;
  int weight;
};

// The pixels at offset..offset+count of a side of size pixels, enlarged from source ones.
// At a whole scale every source pixel is repeated; otherwise each pixel's centre is placed
// in the source and blended between the two nearest (bilinear), in integer arithmetic so
// that every system gives the same pixels.
std::vector<Tap> TapsFor(std::int64_t offset, std::int64_t count, std::int64_t size, int source,
                         bool whole) {
  // The count must be positive and so must the size, which divides below; PutEnlarged returns
  // early when nothing shows.
  std::vector<Tap> taps(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t at = offset + i;
    if (whole) {
      taps[i] = {static_cast<int>(at * source / size), 0};
      continue;
    }
    // The centre in the source, in 256ths of a pixel: (at + 1/2) * source / size - 1/2.
    const std::int64_t centre = ((2 * at + 1) * source * 256 - 256 * size) / (2 * size);
    // Two source pixels enlarged to three have centres at -42, 128 and 298: the first takes pixel
    // 0, the second an even mix, the third pixel 1. Holding the ends here also keeps negative
    // remainders out of the weights.
    if (centre <= 0) {
      taps[i] = {0, 0};
    } else if (centre >= std::int64_t{source - 1} * 256) {
      taps[i] = {source - 1, 0};
    } else {
      taps[i] = {static_cast<int>(centre / 256), static_cast<int>(centre % 256)};
    }
  }
  return taps;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0) return a;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    // Adding 128 rounds to nearest: 0 and 255 at weight 128 give 128. The top byte is blended like
    // the colours, as premultiplied alpha needs.
    result |= ((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
  }
  return result;
}

std::uint32_t Sample(const PixelImage& image, const Tap& tx, const Tap& ty) {
  // The last column and row have no next pixel; they are paired with themselves so that nothing is
  // read past the image.
  const int x1 = std::min(tx.first + 1, image.Width() - 1);
  const int y1 = std::min(ty.first + 1, image.Height() - 1);
  const std::uint32_t* top = image.Row(ty.first);
  const std::uint32_t upper = Blend(top[tx.first], top[x1], tx.weight);
  // Without a vertical weight the lower row adds nothing, so its blend is skipped.
  if (ty.weight == 0) return upper;
  const std::uint32_t* bottom = image.Row(y1);
  return Blend(upper, Blend(bottom[tx.first], bottom[x1], tx.weight), ty.weight);
}

int SideFitting(std::int64_t side) {
  return static_cast<int>(std::min<std::int64_t>(side, INT_MAX));
}

}  // namespace

// A target without pixels starts with an empty clip, which makes every later drawing call return
// before it touches memory.
TCanvas::TCanvas(const backend::PixelBuffer& target, TScale scale)
    : FTarget(target),
      FScale(scale),
      FClipLeft(0),
      FClipTop(0),
      FClipRight(target.pixels ? target.width : 0),
      FClipBottom(target.pixels ? target.height : 0) {}

void TCanvas::IntersectClip(const TRect& rect) {
  FClipLeft = std::max(FClipLeft, FScale.ToScreen(FOriginX + rect.Left));
  FClipTop = std::max(FClipTop, FScale.ToScreen(FOriginY + rect.Top));
  // The right end is never left below the left one: a clip of 0 to 100 cut by 150 to 200 becomes
  // 150 to 150, empty and not reversed.
  FClipRight = std::max(FClipLeft, std::min(FClipRight, FScale.ToScreen(FOriginX + rect.Right)));
  FClipBottom = std::max(FClipTop, std::min(FClipBottom, FScale.ToScreen(FOriginY + rect.Bottom)));
}

void TCanvas::IntersectTargetClip(const Bounds& bounds) {
  FClipLeft = std::max(FClipLeft, bounds.Left);
  FClipTop = std::max(FClipTop, bounds.Top);
  FClipRight = std::max(FClipLeft, std::min(FClipRight, bounds.Right));
  FClipBottom = std::max(FClipTop, std::min(FClipBottom, bounds.Bottom));
}

void TCanvas::MoveOrigin(int dx, int dy) {
  FOriginX += dx;
  FOriginY += dy;
}

TCanvas::Bounds TCanvas::ClipBounds() const {
  // Handled apart because the conversion below could make an empty clip a unit wide, when the
  // pixels on both sides of its edge belong to the same unit.
  if (FClipRight <= FClipLeft || FClipBottom <= FClipTop)
    return {FClipLeft - FOriginX, FClipTop - FOriginY, FClipLeft - FOriginX, FClipTop - FOriginY};
  // The last visible pixel is converted and one added, so that a unit showing only in part is
  // still counted.
  return {FScale.FromScreen(FClipLeft) - FOriginX, FScale.FromScreen(FClipTop) - FOriginY,
          FScale.FromScreen(FClipRight - 1) + 1 - FOriginX,
          FScale.FromScreen(FClipBottom - 1) + 1 - FOriginY};
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  // As GDI: an empty rectangle fills nothing.
  const std::int64_t left = std::max(FClipLeft, FScale.ToScreen(FOriginX + rect.Left));
  const std::int64_t top = std::max(FClipTop, FScale.ToScreen(FOriginY + rect.Top));
  const std::int64_t right = std::min(FClipRight, FScale.ToScreen(FOriginX + rect.Right));
  const std::int64_t bottom = std::min(FClipBottom, FScale.ToScreen(FOriginY + rect.Bottom));
  if (right <= left || bottom <= top) return;
  const std::uint32_t pixel = ColorToPixel(color);
  for (std::int64_t y = top; y < bottom; ++y) {
    std::uint32_t* row = TargetRow(FTarget, y);
    std::fill(row + left, row + right, pixel);
  }
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  if (!Graphic) return;
  // At the scale of 1 units are pixels, so even a drawing that can be made at any size uses its
  // ready pixels.
  if (FScale.Unit()) {
    const PixelImage* image = Graphic->DrawnPixels();
    if (image && image->PixelCount() > 0) Put(FOriginX + X, FOriginY + Y, *image);
    return;
  }
  const std::int64_t left = FScale.ToScreen(FOriginX + X), top = FScale.ToScreen(FOriginY + Y);
  // The size is the distance between two scaled edges, not a scaled width, so adjoining pictures
  // meet without gap or overlap. At 1.5, a picture one unit wide takes one pixel in some places
  // and two in others.
  const std::int64_t width = FScale.ToScreen(FOriginX + X + Graphic->Width()) - left;
  const std::int64_t height = FScale.ToScreen(FOriginY + Y + Graphic->Height()) - top;
  if (Graphic->DrawnAtAnySize()) {
    // The pixels returned may be fewer than asked for; Put goes by the image's own size.
    const PixelImage* sized = Graphic->PixelsAtSize(SideFitting(width), SideFitting(height));
    if (sized) Put(left, top, *sized);
    return;
  }
  const PixelImage* image = Graphic->DrawnPixels();
  if (image && image->PixelCount() > 0) PutEnlarged(left, top, width, height, *image);
}

void TCanvas::Put(std::int64_t x0, std::int64_t y0, const PixelImage& image) {
  const std::int64_t left = std::max(FClipLeft, x0), top = std::max(FClipTop, y0);
  const std::int64_t right = std::min(FClipRight, x0 + image.Width());
  const std::int64_t bottom = std::min(FClipBottom, y0 + image.Height());
  if (right <= left || bottom <= top) return;
  // The top byte of an Rgb24 pixel is not read as alpha; it is overwritten as opaque.
  const bool opaque = image.Format() == PixelFormat::Rgb24;
  for (std::int64_t y = top; y < bottom; ++y) {
    // Skips what the clip cuts off: an image at -3 with the clip at 0 starts from its column 3.
    const std::uint32_t* from = image.Row(static_cast<int>(y - y0)) + (left - x0);
    std::uint32_t* to = TargetRow(FTarget, y) + left;
    const std::int64_t count = right - left;
    if (opaque) {
      for (std::int64_t i = 0; i < count; ++i) to[i] = kOpaque | from[i];
    } else {
      for (std::int64_t i = 0; i < count; ++i) to[i] = Over(from[i], to[i]);
    }
  }
}

void TCanvas::PutEnlarged(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                          const PixelImage& image) {
  const std::int64_t left = std::max(FClipLeft, x0), top = std::max(FClipTop, y0);
  const std::int64_t right = std::min(FClipRight, x0 + width);
  const std::int64_t bottom = std::min(FClipBottom, y0 + height);
  if (right <= left || bottom <= top) return;
  const bool whole = FScale.Whole();
  // Only the visible part gets entries, so the cost follows the clip and not the enlarged size;
  // entry 0 belongs to the clip's left edge.
  const std::vector<Tap> columns = TapsFor(left - x0, right - left, width, image.Width(), whole);
  const std::vector<Tap> rows = TapsFor(top - y0, bottom - top, height, image.Height(), whole);
  const bool opaque = image.Format() == PixelFormat::Rgb24;
  const std::size_t count = columns.size();
  for (std::int64_t y = top; y < bottom; ++y) {
    const Tap& row = rows[static_cast<std::size_t>(y - top)];
    std::uint32_t* to = TargetRow(FTarget, y) + left;
    // An opaque picture's row that repeats the one above it, as every row does at a whole
    // scale but the first of each block: copied.
    if (opaque && y > top) {
      // Only an opaque row can be reused: a translucent one is already mixed with the background
      // of its own line.
      const Tap& above = rows[static_cast<std::size_t>(y - top - 1)];
      if (above.first == row.first && above.weight == row.weight) {
        std::copy(TargetRow(FTarget, y - 1) + left, TargetRow(FTarget, y - 1) + right, to);
        continue;
      }
    }
    // All weights are 0 at a whole scale, so the source is read directly, without Sample.
    if (whole) {
      const std::uint32_t* from = image.Row(row.first);
      for (std::size_t i = 0; i < count; ++i)
        to[i] = opaque ? kOpaque | from[columns[i].first] : Over(from[columns[i].first], to[i]);
      continue;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t from = Sample(image, columns[i], row);
      to[i] = opaque ? kOpaque | from : Over(from, to[i]);
    }
  }
}

std::uint32_t ColorToPixel(TColor color) {
  const auto value = static_cast<std::uint32_t>(ColorToRGB(color));
  // Swaps red and blue and keeps green in place: 0x112233 becomes 0x332211 under the opaque top
  // byte.
  return kOpaque | (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}
