/*
 * Measures and draws text with the system's status-bar font, resized for the wanted scale. Each
 * call makes a short-lived FontDc, which borrows its font from the cache in UiFont. WriteText
 * copies the target's pixels into a bitmap of its own, lets GDI draw there and copies the result
 * back, so GDI's clipping to that bitmap keeps the text inside the rectangle. When GDI gives no
 * device context, measuring returns zeros and drawing leaves the target as it was.
 */
#include "platform/graphics/windows/GdiText.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/system/windows/Win32.h"

namespace gdi {

namespace {

// The system gives a program that knows the screen's DPI its fonts at that DPI, and one
// that does not at 96.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

HFONT MakeUiFont(int scalePer96) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTA font = metrics.lfStatusFont;
  const int dpi = SystemDpi();
  // The height is given for the system's DPI: -18 at 144 becomes -12 for a scale of 96 and -24 for
  // 192.
  if (dpi != scalePer96) font.lfHeight = MulDiv(font.lfHeight, scalePer96, dpi);
  if (HFONT made = CreateFontIndirectA(&font)) return made;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Made once for each scale and kept for the program's life, as the system's own fonts are.
HFONT UiFont(int scalePer96) {
  static std::map<int, HFONT> fonts;
  const auto known = fonts.find(scalePer96);
  if (known != fonts.end()) return known->second;
  // A fallback font is kept too, so a failed creation is not tried again for that scale.
  return fonts[scalePer96] = MakeUiFont(scalePer96);
}

// A memory device context with the font selected, for measuring.
class FontDc {
 public:
  explicit FontDc(int scalePer96) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_) old_ = SelectObject(dc_, UiFont(scalePer96));
  }
  ~FontDc() {
    if (!dc_) return;
    // The font must leave the context before the context goes, as UiFont will hand the same font
    // out again.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  // A copy would delete the same context twice.
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

FontMetrics UiFontMetrics() {
  const FontDc dc(96);
  TEXTMETRICA metrics{};
  if (!dc.Get() || !GetTextMetricsA(dc.Get(), &metrics)) return {0, 0};
  return {static_cast<int>(metrics.tmAscent), static_cast<int>(metrics.tmHeight)};
}

int UiTextWidth(const std::string& text, int scalePer96) {
  const FontDc dc(scalePer96);
  SIZE size{};
  const std::wstring wide = win32::Utf8ToWide(text);
  if (!dc.Get() ||
      !GetTextExtentPoint32W(dc.Get(), wide.data(), static_cast<int>(wide.size()), &size))
    return 0;
  return size.cx;
}

void WriteText(const PixelRect& target, int x, int baseline, const std::string& text,
               std::uint32_t rgb, int scalePer96) {
  const int width = target.right - target.left, height = target.bottom - target.top;
  if (width <= 0 || height <= 0 || text.empty()) return;
  const FontDc dc(scalePer96);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as the target
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc.Get() || !section) return;
  const auto row = [&](std::uint8_t* base, int stride, int y) {
    // Widened before multiplying, as a row number times the stride can exceed an int.
    return base + std::ptrdiff_t{y} * stride;
  };
  auto* pixels = static_cast<std::uint8_t*>(bits);
  const int rowBytes = width * 4;
  // Only the left edge is added here; the top comes in with each row number.
  std::uint8_t* origin = target.pixels + std::ptrdiff_t{target.left} * 4;
  // The background goes in first, so that smoothed glyph edges blend with what is already there.
  for (int y = 0; y < height; ++y)
    std::memcpy(row(pixels, rowBytes, y), row(origin, target.stride, target.top + y), rowBytes);
  const HGDIOBJ old = SelectObject(dc.Get(), section);
  SetBkMode(dc.Get(), TRANSPARENT);
  SetTextColor(dc.Get(), rgb & 0xFFFFFF);
  SetTextAlign(dc.Get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const std::wstring wide = win32::Utf8ToWide(text);
  // The bitmap's corner is the rectangle's corner: x 130 with left 100 is drawn at 30.
  TextOutW(dc.Get(), x - target.left, baseline - target.top, wide.data(),
           static_cast<int>(wide.size()));
  // GDI may batch its drawing; it has to be finished before the pixels are read directly.
  GdiFlush();
  // GDI leaves the top byte of what it draws 0; the window's pixels keep it opaque.
  for (int y = 0; y < height; ++y) {
    auto* to = reinterpret_cast<std::uint32_t*>(row(origin, target.stride, target.top + y));
    const auto* from = reinterpret_cast<const std::uint32_t*>(row(pixels, rowBytes, y));
    for (int i = 0; i < width; ++i) to[i] = 0xFF000000u | from[i];
  }
  // A bitmap cannot be deleted while it is selected into a context.
  SelectObject(dc.Get(), old);
  DeleteObject(section);
}

}  // namespace gdi
