/*
 * Draws button and banner pictures with cairo, entirely in memory, and writes them as 24-bit BMP
 * files. A style name selects the colours and the measured text settles the size; DrawFace then
 * paints the face and copies cairo's pixels into a TBitmap24. Nothing touches the disk until
 * WriteButton or WriteBmp is called with the finished bitmaps. Measuring and drawing share
 * MeasureWith, so the size computed beforehand and the text's final position rest on the same font
 * settings.
 */
#include "author/ButtonPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/graphics/linux/CairoHandles.h"

namespace {

constexpr double kButtonFontPixels = 15;
constexpr double kBannerFontPixels = 22;
constexpr int kPaddingX = 12, kPaddingY = 8;
constexpr int kUsualWidth = 160, kUsualHeight = 32;
constexpr int kBannerHeight = 56;

// Colours are 0xRRGGBB; Top and Bottom are the two ends of a vertical gradient.
struct TFace {
  std::uint32_t Top, Bottom, Border, Text;
};

// Rest, under the pointer, pressed.
struct TStyleFaces {
  const char* Name;
  TFace Normal, Over, Click;
};

// The first entry doubles as the fallback in StyleOf, so its place matters. In each style Click
// has its darker colour at the top, the reverse of Normal and Over, which makes the face look
// pushed in.
const TStyleFaces kStyles[] = {
    {"grey",
     {0xF0F0F0, 0xC8C8C8, 0x505050, 0x000000},
     {0xFFFFFF, 0xD8E4F0, 0x2050A0, 0x003C8C},
     {0xB0B0B0, 0xD0D0D0, 0x404040, 0x000000}},
    {"blue",
     {0x4A86D0, 0x1E4E96, 0x10305C, 0xFFFFFF},
     {0x6AA2E6, 0x2E64B0, 0x10305C, 0xFFFFE0},
     {0x1A447F, 0x3A70B8, 0x0A2040, 0xFFFFFF}},
    {"dark",
     {0x4A4A4A, 0x262626, 0x101010, 0xE8E8E8},
     {0x5C5C5C, 0x303030, 0x101010, 0xFFD060},
     {0x1E1E1E, 0x3A3A3A, 0x000000, 0xE8E8E8}},
};

// The match is exact, case included. An unknown name quietly gets the first style, so a caller
// that wants to refuse one must ask IsButtonStyle first.
const TStyleFaces& StyleOf(const std::string& Name) {
  for (const TStyleFaces& style : kStyles)
    if (Name == style.Name) return style;
  return kStyles[0];
}

void SetColor(cairo_t* Cr, std::uint32_t Rgb, double Alpha = 1) {
  cairo_set_source_rgba(Cr, ((Rgb >> 16) & 0xFF) / 255.0, ((Rgb >> 8) & 0xFF) / 255.0,
                        (Rgb & 0xFF) / 255.0, Alpha);
}

// Bold sans-serif of the given size, as fontconfig finds it here, drawn in grey levels so
// that the pictures look the same on every screen.
void UseFont(cairo_t* Cr, double Pixels) {
  cairo_select_font_face(Cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(Cr, Pixels);
  // Cairo copies the options into the context, so this object may be freed when the function
  // returns.
  const CairoFontOptions options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(Cr, options.get());
}

struct TTextBox {
  double Width, Height, BearingX, Ascent;
};

TTextBox MeasureWith(cairo_t* Cr, const std::string& Text, double Pixels) {
  UseFont(Cr, Pixels);
  cairo_text_extents_t text;
  cairo_font_extents_t font;
  cairo_text_extents(Cr, Text.c_str(), &text);
  cairo_font_extents(Cr, &font);
  // The ink can reach past the advance, as with a slanted last letter, while trailing blanks count
  // in the advance alone; the larger of the two covers both. The height is the font's, not the
  // ink's, so labels with and without descenders share one baseline.
  return {std::max(text.width, text.x_advance), font.ascent + font.descent, text.x_bearing,
          font.ascent};
}

// Cairo measures text only through a context, so a surface of one pixel serves; nothing is drawn
// on it.
TTextBox Measure(const std::string& Text, double Pixels) {
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  const CairoContext cr(cairo_create(surface.get()));
  return MeasureWith(cr.get(), Text, Pixels);
}

// The face with its frame and the text centred on it; pressed, the light comes from below
// and the text sinks by a pixel.
TBitmap24 DrawFace(const std::string& Text, const TFace& Face, double FontPixels, int Width,
                   int Height, bool Pressed) {
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height));
  const CairoContext holder(cairo_create(surface.get()));
  cairo_t* cr = holder.get();
  const CairoPattern pattern(cairo_pattern_create_linear(0, 0, 0, Height));
  cairo_pattern_t* gradient = pattern.get();
  cairo_pattern_add_color_stop_rgb(gradient, 0, ((Face.Top >> 16) & 0xFF) / 255.0,
                                   ((Face.Top >> 8) & 0xFF) / 255.0, (Face.Top & 0xFF) / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, ((Face.Bottom >> 16) & 0xFF) / 255.0,
                                   ((Face.Bottom >> 8) & 0xFF) / 255.0,
                                   (Face.Bottom & 0xFF) / 255.0);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Pressed ? 0x000000 : 0xFFFFFF, Pressed ? 0.25 : 0.45);
  // Coordinates at half pixels let a line one pixel wide fill exactly one row or column instead of
  // blurring over two. This highlight runs at 1.5, just inside the border drawn at 0.5.
  cairo_move_to(cr, 1.5, Height - 1.5);
  cairo_line_to(cr, 1.5, 1.5);
  cairo_line_to(cr, Width - 1.5, 1.5);
  cairo_stroke(cr);
  SetColor(cr, Face.Border);
  cairo_rectangle(cr, 0.5, 0.5, Width - 1, Height - 1);
  cairo_stroke(cr);
  const TTextBox box = MeasureWith(cr, Text, FontPixels);
  const int shift = Pressed ? 1 : 0;
  SetColor(cr, Face.Text);
  // Subtracting the bearing puts the ink, not the pen's origin, at the left of the centred box.
  // With a height of 32, a box 18 high and an ascent of 14, the baseline falls at 7 + 14 = 21, or
  // 22 when pressed.
  cairo_move_to(cr, std::round((Width - box.Width) / 2 - box.BearingX) + shift,
                std::round((Height - box.Height) / 2 + box.Ascent) + shift);
  cairo_show_text(cr, Text.c_str());
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface.get());
  TBitmap24 bitmap{Width, Height, {}};
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < Height; ++y) {
    // Rows are found by the stride, which cairo chooses and which need not equal four times the
    // width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    // RGB24 keeps each pixel in 32 bits with the upper 8 undefined, so they are masked off.
    for (int x = 0; x < Width; ++x) bitmap.Pixels.push_back(row[x] & 0xFFFFFF);
  }
  return bitmap;
}

void PutLittleEndian(std::vector<unsigned char>& Out, std::uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(static_cast<unsigned char>(Value >> (8 * i)));
}

}  // namespace

// Bitmap.Pixels must hold Width times Height entries, since the loops index it without a check.
bool WriteBmp(const std::string& Path, const TBitmap24& Bitmap) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16,
  // while a width of 160 gives 480 and needs no padding.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(Bitmap.Width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(Bitmap.Height);
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  PutLittleEndian(out, 14 + 40 + pixelBytes, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 14 + 40, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(Bitmap.Width), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(Bitmap.Height), 4);  // rows bottom-up
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);  // no compression
  PutLittleEndian(out, pixelBytes, 4);
  PutLittleEndian(out, 2835, 4);  // 72 dpi
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int y = Bitmap.Height - 1; y >= 0; --y) {
    for (int x = 0; x < Bitmap.Width; ++x) {
      const std::uint32_t p = Bitmap.Pixels[std::size_t(y) * Bitmap.Width + x];
      // The format stores blue first, then green, then red.
      out.push_back(static_cast<unsigned char>(p));
      out.push_back(static_cast<unsigned char>(p >> 8));
      out.push_back(static_cast<unsigned char>(p >> 16));
    }
    out.insert(out.end(), rowBytes - std::uint32_t(Bitmap.Width) * 3, 0);
  }
  std::FILE* file = std::fopen(Path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // fclose comes first in the expression so that the file is closed even after a short write; its
  // own result counts too, as buffered data may fail only then.
  return std::fclose(file) == 0 && written;
}

const std::vector<std::string>& ButtonStyles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const TStyleFaces& style : kStyles) all.push_back(style.Name);
    return all;
  }();
  return names;
}

bool IsButtonStyle(const std::string& Style) {
  const auto& names = ButtonStyles();
  return std::find(names.begin(), names.end(), Style) != names.end();
}

// Fractions are rounded up before the padding is added on both sides: a text 100.3 wide needs 101
// + 24 = 125.
TButtonSize NeededSize(const std::string& Text) {
  const TTextBox box = Measure(Text, kButtonFontPixels);
  return {static_cast<int>(std::ceil(box.Width)) + 2 * kPaddingX,
          static_cast<int>(std::ceil(box.Height)) + 2 * kPaddingY};
}

// Width and height are settled separately. A size given in the look is taken as it is, even below
// what the text needs; with 0, a needed width of 125 becomes 160 and one of 200 stays 200.
TButtonSize SizeOf(const std::string& Text, const TButtonLook& Look) {
  const TButtonSize needed = NeededSize(Text);
  return {Look.Width ? Look.Width : std::max(kUsualWidth, needed.Width),
          Look.Height ? Look.Height : std::max(kUsualHeight, needed.Height)};
}

TButtonSet DrawButton(const std::string& Text, const TButtonLook& Look) {
  const TStyleFaces& style = StyleOf(Look.Style);
  const TButtonSize size = SizeOf(Text, Look);
  return {DrawFace(Text, style.Normal, kButtonFontPixels, size.Width, size.Height, false),
          DrawFace(Text, style.Over, kButtonFontPixels, size.Width, size.Height, false),
          DrawFace(Text, style.Click, kButtonFontPixels, size.Width, size.Height, true)};
}

// Width is a minimum: a title 300.2 wide needs 301 + 48 = 349, so a Width of 320 yields 349. The
// height is fixed.
TBitmap24 DrawBanner(const std::string& Title, const std::string& Style, int Width) {
  const TTextBox box = Measure(Title, kBannerFontPixels);
  const int width = std::max(Width, static_cast<int>(std::ceil(box.Width)) + 4 * kPaddingX);
  return DrawFace(Title, StyleOf(Style).Normal, kBannerFontPixels, width, kBannerHeight, false);
}

// Only a lower-case ".bmp" after at least one other character is removed: "play.bmp" and "play"
// both give "play-over.bmp", while "play.BMP" gives "play.BMP-over.bmp".
TButtonFiles ButtonFileNames(std::string Base) {
  if (Base.size() > 4 && Base.compare(Base.size() - 4, 4, ".bmp") == 0)
    Base.resize(Base.size() - 4);
  return {Base + ".bmp", Base + "-over.bmp", Base + "-click.bmp"};
}

// Stops at the first failure, leaving the pictures already written in place. The pairs hold
// pointers so that the pixels aren't copied.
std::optional<std::string> WriteButton(const TButtonSet& Set, const TButtonFiles& Files) {
  for (const auto& [bitmap, path] :
       {std::pair{&Set.Normal, &Files.Normal}, std::pair{&Set.Over, &Files.Over},
        std::pair{&Set.Click, &Files.Click}})
    if (!WriteBmp(*path, *bitmap)) return "cannot write " + *path;
  return std::nullopt;
}
