// Bitmaps and raster operations, pixels and gradients.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/linux/CairoHandles.h"
#include "platform/graphics/metafile/linux/GdiDevice.h"
#include "platform/graphics/metafile/linux/PixelOps.h"

using namespace gdi;

namespace {

// Making the source and pattern layers and combining them with the destination, against a
// plain paint of the same pixels.
constexpr double kLayeredWeight = 8;
// Rows of a blit's layers made at a time.
constexpr int kBandRows = 32;
constexpr std::uint32_t kSourceCopy = 0xCC, kPatternCopy = 0xF0, kDestination = 0xAA,
                        kBlackness = 0x00, kWhiteness = 0xFF;

bool UsesSource(std::uint32_t rop3) {
  return ((rop3 >> 2) & 0x33) != (rop3 & 0x33);
}

bool UsesPattern(std::uint32_t rop3) {
  return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F);
}

// One ternary raster operation on 24-bit colours: the operation's code is its truth table
// over the pattern, source and destination bits. The common ones directly.
std::uint32_t ApplyRop3(std::uint32_t rop3, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (rop3) {
    case 0x88:  // SRCAND
      return s & d;
    case 0xEE:  // SRCPAINT
      return s | d;
    case 0x66:  // SRCINVERT
      return s ^ d;
    case 0x33:  // NOTSRCCOPY
      return ~s & 0xFFFFFF;
    case 0x55:  // DSTINVERT
      return ~d & 0xFFFFFF;
    case 0xC0:  // MERGECOPY
      return p & s;
    case 0x5A:  // PATINVERT
      return p ^ d;
    case 0xE2:  // the pattern where the source is set, elsewhere the destination
      return (s & p) | (~s & d & 0xFFFFFF);
    case 0xB8:  // the pattern where the source is clear, elsewhere the destination
      return (~s & p & 0xFFFFFF) | (s & d);
    default:
      break;
  }
  std::uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((rop3 >> i) & 1)) continue;
    result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return result & 0xFFFFFF;
}

CairoSurface SurfaceOf(const PixelImage& image) {
  return CairoSurface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data())),
      image.Format() == PixelFormat::Argb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
      image.Width(), image.Height(), image.Stride()));
}

// From the source bitmap's pixels to the picture's, for the source rectangle stretched onto
// the destination quad whose corners map from the unit square by unitToPicture.
cairo_matrix_t SourceToPicture(const double sourceRect[4], const cairo_matrix_t& unitToPicture) {
  cairo_matrix_t sourceToUnit;
  cairo_matrix_init(&sourceToUnit, 1 / sourceRect[2], 0, 0, 1 / sourceRect[3],
                    -sourceRect[0] / sourceRect[2], -sourceRect[1] / sourceRect[3]);
  cairo_matrix_t sourceToPicture;
  cairo_matrix_multiply(&sourceToPicture, &sourceToUnit, &unitToPicture);
  return sourceToPicture;
}

// Whether cairo takes the matrix and its inverse: a bitmap mapped to nothing, or to more than
// numbers hold, is not drawn.
bool BothWaysUsable(const cairo_matrix_t& m) {
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return false;
  return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
}

void SetImageSource(cairo_t* cr, cairo_surface_t* image, const double sourceRect[4],
                    const cairo_matrix_t& unitToPicture) {
  const cairo_matrix_t sourceToPicture = SourceToPicture(sourceRect, unitToPicture);
  const CairoPattern pattern(cairo_pattern_create_for_surface(image));
  cairo_matrix_t pictureToSource = sourceToPicture;
  cairo_matrix_invert(&pictureToSource);
  cairo_pattern_set_matrix(pattern.get(), &pictureToSource);
  // Enlarged bitmaps keep their pixels sharp, as GDI draws them; reduced ones are averaged,
  // their edge pixels repeated outwards so that the edges do not fade.
  const double scale = std::fabs(sourceToPicture.xx) + std::fabs(sourceToPicture.yx);
  const bool enlarged = scale >= 1;
  cairo_pattern_set_filter(pattern.get(), enlarged ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern.get(), enlarged ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pattern.get());
}

// The colours of a triangle's corners blended across it, as a surface over the part of its
// box that lies in the picture; nothing for a triangle without area there. Pixel by pixel,
// so that the work never exceeds the picture's pixels, however large the triangle.
CairoPattern ShadedTriangle(const PointD corners[3], const double colors[3][3], const PixelBox& box,
                            int width, int height) {
  const int left = PixelIndex(std::floor(box.left), 0, width);
  const int top = PixelIndex(std::floor(box.top), 0, height);
  const int right = PixelIndex(std::ceil(box.right), 0, width);
  const int bottom = PixelIndex(std::ceil(box.bottom), 0, height);
  const PointD a = corners[0], b = corners[1], c = corners[2];
  const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (right <= left || bottom <= top || area == 0 || !std::isfinite(area)) return nullptr;
  const CairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, right - left, bottom - top));
  cairo_surface_flush(surface.get());
  auto* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y - top) * stride);
    for (int x = left; x < right; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // Each corner's weight, its share of the area; outside, the nearest edge's colours.
      double wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / area;
      double wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
      wb = std::clamp(wb, 0.0, 1.0);
      wc = std::clamp(wc, 0.0, 1.0 - wb);
      const double wa = 1 - wb - wc;
      std::uint32_t pixel = 0xFF000000u;
      for (int k = 0; k < 3; ++k) {
        const double v = wa * colors[0][k] + wb * colors[1][k] + wc * colors[2][k];
        pixel |= std::uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5) << (16 - 8 * k);
      }
      row[x - left] = pixel;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
  cairo_matrix_t at;
  cairo_matrix_init_translate(&at, -left, -top);
  cairo_pattern_set_matrix(pattern.get(), &at);
  return pattern;
}

// A rectangle kept square to the picture lands on whole pixels, as GDI's bit blocks do: no
// edge is left half covered, which raster operations would otherwise show as seams.
void SnapToPixels(cairo_matrix_t& unitToPicture) {
  if (unitToPicture.xy != 0 || unitToPicture.yx != 0) return;
  const double x0 = std::round(unitToPicture.x0), y0 = std::round(unitToPicture.y0);
  const double x1 = std::round(unitToPicture.x0 + unitToPicture.xx);
  const double y1 = std::round(unitToPicture.y0 + unitToPicture.yy);
  if (!std::isfinite(x0 + y0 + x1 + y1) || x1 == x0 || y1 == y0) return;
  cairo_matrix_init(&unitToPicture, x1 - x0, 0, 0, y1 - y0, x0, y0);
}

}  // namespace

void GdiDevice::Blit(const double dest[4], const PixelImage* source, const double sourceRect[4],
                     std::uint32_t rop) {
  const std::uint32_t rop3 = (rop >> 16) & 0xFF;
  if (rop3 == kDestination || dest[2] == 0 || dest[3] == 0) return;
  // The unit square onto the destination rectangle, in the picture's pixels.
  cairo_matrix_t unit;
  cairo_matrix_init(&unit, dest[2], 0, 0, dest[3], dest[0], dest[1]);
  cairo_matrix_t unitToPicture;
  cairo_matrix_multiply(&unitToPicture, &unit, &full_);
  SnapToPixels(unitToPicture);
  DevicePath quad;
  AddRectangle(quad, Box{0, 0, 1, 1}, unitToPicture);

  const bool withSource = UsesSource(rop3);
  const bool sourceReady = source && source->PixelCount() > 0 && sourceRect[2] != 0 &&
                           sourceRect[3] != 0 && std::isfinite(sourceRect[2] * sourceRect[3]);
  if (withSource && (!sourceReady || !BothWaysUsable(SourceToPicture(sourceRect, unitToPicture))))
    return;
  DcState copying = state_;
  copying.rop2 = R2_COPYPEN;
  if (rop3 == kPatternCopy || rop3 == kBlackness || rop3 == kWhiteness) {
    const Brush brush = rop3 == kPatternCopy ? state_.brush
                        : rop3 == kBlackness ? Brush{BS_SOLID, 0, 0, nullptr, false}
                                             : Brush{BS_SOLID, 0xFFFFFF, 0, nullptr, false};
    painter_.Fill(quad, true, brush, copying);
    return;
  }
  // The destination's bounding box.
  PixelBox box;
  cairo_save(cr_);
  cairo_new_path(cr_);
  quad.AddTo(cr_, 0, false);
  cairo_path_extents(cr_, &box.left, &box.top, &box.right, &box.bottom);
  cairo_new_path(cr_);
  cairo_restore(cr_);
  const CairoSurface image = sourceReady ? SurfaceOf(*source) : nullptr;
  if (rop3 == kSourceCopy) {
    painter_.PaintCopy(copying, box, [&](cairo_t* cr) {
      SetImageSource(cr, image.get(), sourceRect, unitToPicture);
      cairo_new_path(cr);
      quad.AddTo(cr, 0, false);
      cairo_fill(cr);
    });
    return;
  }

  // Any other operation pixel by pixel, over the destination's bounding box.
  const int left = PixelIndex(std::floor(box.left), 0, setup_.width);
  const int top = PixelIndex(std::floor(box.top), 0, setup_.height);
  const int right = PixelIndex(std::ceil(box.right), 0, setup_.width);
  const int bottom = PixelIndex(std::ceil(box.bottom), 0, setup_.height);
  if (right <= left || bottom <= top || !painter_.Charge(box, kLayeredWeight)) return;
  const int w = right - left, h = bottom - top;
  // The source and the pattern, each as it would lie on the destination, made a band of rows
  // at a time as the combining reaches it: a band stays in the cache between its making and
  // its use, and memory stays small however large the blit.
  const int bandRows = std::min(h, kBandRows);
  const int bytesPerRow = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  const std::size_t stride = std::size_t(bytesPerRow) / 4;
  const bool solidPattern = state_.brush.style == BS_SOLID || state_.brush.style == BS_NULL;
  const bool withPattern = UsesPattern(rop3) && !solidPattern;
  // Both layers are opaque: painted on white.
  const auto paintBand = [&](std::vector<std::uint8_t>& memory, int bandTop,
                             const std::function<void(cairo_t*)>& paint) {
    memory.resize(std::size_t(bytesPerRow) * bandRows);
    const CairoSurface s(cairo_image_surface_create_for_data(memory.data(), CAIRO_FORMAT_ARGB32, w,
                                                             bandRows, bytesPerRow));
    {
      const CairoContext cr(cairo_create(s.get()));
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_paint(cr.get());
      cairo_translate(cr.get(), -left, -bandTop);
      paint(cr.get());
    }
    cairo_surface_flush(s.get());
  };
  int bandTop = top - bandRows;  // no band made yet
  const std::uint32_t* sourceBand = nullptr;
  const std::uint32_t* patternBand = nullptr;
  const auto makeBand = [&](int y) {
    bandTop = y;
    if (image) {
      paintBand(layerMemory_[0], bandTop, [&](cairo_t* cr) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, -left, -bandTop);
        SetImageSource(cr, image.get(), sourceRect, unitToPicture);
        cairo_paint(cr);
      });
    }
    if (withPattern) {
      paintBand(layerMemory_[1], bandTop, [&](cairo_t* cr) {
        Painter local(cr, setup_.width, setup_.height);
        DcState plain = copying;
        plain.clip = Clip();
        local.Fill(quad, true, state_.brush, plain);
      });
    }
    sourceBand = reinterpret_cast<const std::uint32_t*>(layerMemory_[0].data());
    patternBand = reinterpret_cast<const std::uint32_t*>(layerMemory_[1].data());
  };
  const std::uint32_t solid = RgbOf(state_.brush.color);
  // The commonest operations get a loop of their own, without the choice at every pixel.
  const auto combine = [&](auto operation) {
    painter_.Combine(
        copying, box,
        [&](cairo_t* cr) {
          cairo_new_path(cr);
          quad.AddTo(cr, 0, false);
          cairo_fill(cr);
        },
        [&](int y) {
          if (y < bandTop || y >= bandTop + bandRows) makeBand(y);
          // The row's layers.
          const std::size_t rowAt = std::size_t(y - bandTop) * stride;
          const std::uint32_t* sourceRow = image ? sourceBand + rowAt : nullptr;
          const std::uint32_t* patternRow = withPattern ? patternBand + rowAt : nullptr;
          return [=](std::uint32_t d, int x) {
            const std::uint32_t s = sourceRow ? sourceRow[x - left] & 0xFFFFFF : 0xFFFFFF;
            const std::uint32_t p = patternRow ? patternRow[x - left] & 0xFFFFFF : solid;
            return operation(p, s, d);
          };
        });
  };
  switch (rop3) {
    case 0x88:  // SRCAND
      combine([](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & d; });
      break;
    case 0xEE:  // SRCPAINT
      combine([](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s | d; });
      break;
    case 0x66:  // SRCINVERT
      combine([](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s ^ d; });
      break;
    default:
      combine([rop3](std::uint32_t p, std::uint32_t s, std::uint32_t d) {
        return ApplyRop3(rop3, p, s, d);
      });
  }
}

void GdiDevice::GradientFill(std::span<const PointD> points,
                             std::span<const std::uint32_t> colors16,
                             std::span<const std::uint32_t> indexes, int mode) {
  constexpr int kRectH = 0, kTriangle = 2;  // and 1 for vertical rectangles
  const auto color = [&](std::size_t i, int channel) {
    return colors16[i * 3 + channel] / 65280.0;
  };
  DcState copying = state_;
  copying.rop2 = R2_COPYPEN;
  const std::size_t per = mode == kTriangle ? 3 : 2;
  for (std::size_t at = 0; at + per <= indexes.size(); at += per) {
    bool valid = true;
    for (std::size_t k = 0; k < per; ++k) valid = valid && indexes[at + k] < points.size();
    if (!valid) continue;
    PixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (std::size_t k = 0; k < per; ++k) {
      const PointD p = ToPicture(points[indexes[at + k]]);
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
             std::max(box.bottom, p.y)};
    }
    if (mode != kTriangle) {
      // The rectangle's other two corners.
      const PointD a = points[indexes[at]], b = points[indexes[at + 1]];
      for (const PointD corner : {PointD{a.x, b.y}, PointD{b.x, a.y}}) {
        const PointD p = ToPicture(corner);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
      }
    }
    // A mesh of colours costs more than a plain paint.
    constexpr double kShadingWeight = 4;
    if (!painter_.Charge(box, kShadingWeight)) return;
    painter_.PaintCopy(copying, box, [&](cairo_t* cr) {
      CairoPattern pattern;
      DevicePath shape;
      if (mode == kTriangle) {
        PointD corners[3];
        double colors[3][3];
        for (std::size_t k = 0; k < 3; ++k) {
          corners[k] = ToPicture(points[indexes[at + k]]);
          for (int c = 0; c < 3; ++c) colors[k][c] = color(indexes[at + k], c);
        }
        pattern = ShadedTriangle(corners, colors, box, setup_.width, setup_.height);
        if (!pattern) return;
        shape.MoveTo(corners[0]);
        shape.LineTo(corners[1]);
        shape.LineTo(corners[2]);
        shape.Close();
      } else {
        const std::size_t a = indexes[at], b = indexes[at + 1];
        const PointD from = points[a], to = points[b];
        AddRectangle(shape, Box{from.x, from.y, to.x, to.y}, full_);
        const PointD p = ToPicture(from);
        const PointD q = ToPicture(mode == kRectH ? PointD{to.x, from.y} : PointD{from.x, to.y});
        pattern.reset(cairo_pattern_create_linear(p.x, p.y, q.x, q.y));
        cairo_pattern_add_color_stop_rgb(pattern.get(), 0, color(a, 0), color(a, 1), color(a, 2));
        cairo_pattern_add_color_stop_rgb(pattern.get(), 1, color(b, 0), color(b, 1), color(b, 2));
      }
      cairo_set_source(cr, pattern.get());
      cairo_new_path(cr);
      shape.AddTo(cr, 0, false);
      cairo_fill(cr);
    });
  }
}
