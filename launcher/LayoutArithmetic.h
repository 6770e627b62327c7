#pragma once
// The numbers of the window's layout, worked out from the frame settings and the sizes of
// the pictures alone. Lengths are 32-bit integers that wrap as the original platform's did,
// so that every size and place reads back as the layout rules give it, however absurd.
#include <cstdint>

inline std::int32_t Add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t Sub32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

struct TLayoutArithmetic {
  // The margin between the panel's client area and the content, on all four sides.
  std::int32_t Inset = 0;
  // 2 with the one-pixel frame line around the panel, else 0.
  std::int32_t FrameExtra = 0;
  std::int32_t ContentWidth = 0;
  std::int32_t ContentHeight = 0;
  // From the banner's top edge to the bottom edge of the button column.
  std::int32_t ColumnHeight = 0;
  std::int32_t ClientWidth = 0;
  std::int32_t ClientHeight = 0;

  void SetFrameLine(bool single) { FrameExtra = single ? 2 : 0; }
  // Each bevel that is drawn insets the content by its width and the border's.
  void AddBevel(std::int32_t bevelWidth, std::int32_t borderWidth) {
    Inset = Add32(Inset, Add32(bevelWidth, borderWidth));
  }
  void SetInitialSize() {
    ClientWidth = Add32(Add32(Inset, Inset), FrameExtra);
    ClientHeight = ClientWidth;
  }
  void AddBanner(std::int32_t width, std::int32_t height);
  void AddLogo(std::int32_t bannerWidth, std::int32_t logoWidth, std::int32_t logoHeight);
  void StartColumn(std::int32_t bannerHeight) { ColumnHeight = bannerHeight; }
  // Grows the window for a button placed at buttonLeft, where the banner starts at bannerLeft.
  void AddButton(std::int32_t bannerLeft, std::int32_t buttonLeft, std::int32_t buttonWidth,
                 std::int32_t buttonHeight);
};
