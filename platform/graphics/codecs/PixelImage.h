#pragma once
// Decoded pixels in the layout the window surface takes without conversion: 32 bits per
// pixel, rows top-down and tightly packed (the stride cairo asks for these formats).
#include <cstddef>
#include <cstdint>
#include <memory>

enum class PixelFormat {
  Rgb24,   // opaque; the top byte of each pixel is 0xFF
  Argb32,  // alpha in the top byte, colours premultiplied by it
};

class PixelImage {
 public:
  PixelImage() = default;
  // The pixels are left uninitialised: every decoder writes each one.
  PixelImage(int width, int height, PixelFormat format);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  std::size_t PixelCount() const { return static_cast<std::size_t>(width_) * height_; }
  int Stride() const { return width_ * 4; }
  std::uint32_t* Row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const {
    return pixels_.get() + static_cast<std::size_t>(y) * width_;
  }
  std::uint32_t* Data() { return pixels_.get(); }
  const std::uint32_t* Data() const { return pixels_.get(); }
  void SetFormat(PixelFormat format) { format_ = format; }

 private:
  struct Release {
    void operator()(std::uint32_t* pixels) const;
  };
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::Rgb24;
  std::unique_ptr<std::uint32_t[], Release> pixels_;
};

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Premultiplies one 8-bit colour channel by an 8-bit alpha, rounding to nearest.
constexpr std::uint32_t Premultiply(std::uint32_t channel, std::uint32_t alpha) {
  const std::uint32_t t = channel * alpha + 128;
  return (t + (t >> 8)) >> 8;
}

constexpr std::uint32_t PremultipliedArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g,
                                          std::uint32_t b) {
  return a << 24 | Premultiply(r, a) << 16 | Premultiply(g, a) << 8 | Premultiply(b, a);
}
