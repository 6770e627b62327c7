#include "platform/graphics/codecs/PngImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

struct MemoryInput {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (count > input->size - input->position) png_error(png, "truncated");
  std::memcpy(out, input->data + input->position, count);
  input->position += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// A damaged PNG is an image that cannot be decoded, not a message on the terminal.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// libpng reports errors by longjmp, so the two steps that can fail each set their own jump
// point and keep nothing with a destructor in their frames. The channels come out as
// 8-bit blue, green, red, alpha: the little-endian ARGB word cairo takes, once premultiplied.
// Values are taken as they are stored, gamma and colour profiles unapplied, as GDI does.
class PngDecoder {
 public:
  explicit PngDecoder(std::span<const std::uint8_t> data) : input_{data.data(), data.size()} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (info_) png_set_read_fn(png_, &input_, ReadFromMemory);
  }
  ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  bool ReadHeader(png_uint_32& width, png_uint_32& height) {
    if (!info_ || setjmp(png_jmpbuf(png_))) return false;
    png_read_info(png_, info_);
    width = png_get_image_width(png_, info_);
    height = png_get_image_height(png_, info_);
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png_);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    return true;
  }

  bool ReadPixels(PixelImage& image) {
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int pass = 0; pass < passes_; ++pass)
      for (int y = 0; y < image.Height(); ++y)
        png_read_row(png_, reinterpret_cast<png_bytep>(image.Row(y)), nullptr);
    return true;
  }

 private:
  MemoryInput input_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int passes_ = 1;
};

void PremultiplyAll(PixelImage& image) {
  std::uint32_t* p = image.Data();
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const std::uint32_t v = p[i], a = v >> 24;
    if (a != 255) p[i] = PremultipliedArgb(a, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
}

}  // namespace

std::optional<PixelImage> DecodePng(std::span<const std::uint8_t> data) {
  if (!HasPngSignature(data)) return std::nullopt;
  PngDecoder decoder(data);
  png_uint_32 width = 0, height = 0;
  if (!decoder.ReadHeader(width, height)) return std::nullopt;
  if (!PngSizeAllowed(width, height, data.size())) return std::nullopt;
  PixelImage image(static_cast<int>(width), static_cast<int>(height), PixelFormat::Argb32);
  if (!decoder.ReadPixels(image)) return std::nullopt;
  PremultiplyAll(image);
  return image;
}
