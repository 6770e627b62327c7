#include "platform/graphics/Icon.h"

#include <cairo.h>

#include "platform/system/SystemMetrics.h"

namespace {

cairo_format_t CairoFormat(const PixelImage& image) {
  return image.Format() == PixelFormat::Argb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

std::optional<PixelImage> DecodeForDrawing(const std::vector<std::uint8_t>& file,
                                           const std::vector<IconEntry>& entries) {
  const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
  const auto chosen = ChooseIconEntry(entries, file, width, height);
  if (!chosen) return std::nullopt;
  std::optional<PixelImage> image = DecodeIconImage(file, entries[*chosen]);
  if (!image || image->PixelCount() == 0) return std::nullopt;
  if (image->Width() == width && image->Height() == height) return image;
  return ScaleImage(*image, width, height);
}

}  // namespace

int TIcon::Width() const {
  return contents_ ? GetSystemMetrics(SM_CXICON) : 0;
}
int TIcon::Height() const {
  return contents_ ? GetSystemMetrics(SM_CYICON) : 0;
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  return std::make_unique<TIcon>(*this);
}

void TIcon::LoadFromBytes(std::vector<std::uint8_t> bytes) {
  auto contents = std::make_shared<Contents>();
  contents->entries = ReadIconDirectory(bytes);
  contents->file = std::move(bytes);
  contents_ = std::move(contents);
}

const PixelImage* TIcon::DrawnPixels() const {
  if (!contents_) return nullptr;
  if (!contents_->decoded) {
    contents_->drawn = DecodeForDrawing(contents_->file, contents_->entries);
    contents_->decoded = true;
  }
  return contents_->drawn ? &*contents_->drawn : nullptr;
}

PixelImage ScaleImage(const PixelImage& image, int width, int height) {
  PixelImage scaled(width, height, PixelFormat::Argb32);
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data())),
      CairoFormat(image), image.Width(), image.Height(), image.Stride());
  cairo_surface_t* target =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scaled.Data()),
                                          CAIRO_FORMAT_ARGB32, width, height, scaled.Stride());
  cairo_t* cr = cairo_create(target);
  cairo_scale(cr, double(width) / image.Width(), double(height) / image.Height());
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  // Enlarged, every pixel is repeated, as GDI's stretching repeats it in any stretch mode;
  // shrunk, the pixels GDI would drop are blended in instead.
  const bool enlarged = width >= image.Width() && height >= image.Height();
  cairo_pattern_set_filter(pattern, enlarged ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  // Edge pixels repeat outwards rather than fading into nothing.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
  return scaled;
}
