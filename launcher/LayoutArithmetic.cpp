/*
 * Grows the window's client size as a banner, a logo and a column of buttons are added, tracking
 * the content's size beside it. The banner must come first, since it sets the content size that
 * the later steps compare with and extend.
 */
#include "launcher/LayoutArithmetic.h"

void TLayoutArithmetic::AddBanner(std::int32_t width, std::int32_t height) {
  ClientWidth = Add32(ClientWidth, width);
  ClientHeight = Add32(ClientHeight, height);
  ContentWidth = width;
  ContentHeight = height;
}

void TLayoutArithmetic::AddLogo(std::int32_t bannerWidth, std::int32_t logoWidth,
                                std::int32_t logoHeight) {
  if (logoWidth > bannerWidth) {
    ClientWidth = Add32(ClientWidth, Sub32(logoWidth, bannerWidth));
    ContentWidth = logoWidth;
  }
  ClientHeight = Add32(ClientHeight, logoHeight);
  ContentHeight = Add32(ContentHeight, logoHeight);
}

void TLayoutArithmetic::AddButton(std::int32_t bannerLeft, std::int32_t buttonLeft,
                                  std::int32_t buttonWidth, std::int32_t buttonHeight) {
  // With bannerLeft 10, ContentWidth 400 and a 120 wide button at 300, the excess is 300 + 120 -
  // 10 - 400 = 10, and both widths grow by 10.
  const std::int32_t excess =
      Sub32(Sub32(Add32(buttonLeft, buttonWidth), bannerLeft), ContentWidth);
  if (excess > 0) {
    ClientWidth = Add32(ClientWidth, excess);
    ContentWidth = Add32(ContentWidth, excess);
  }
  ColumnHeight = Add32(ColumnHeight, buttonHeight);
  // Buttons add height only once their column outgrows the content: 230 against 200 adds 30.
  if (ColumnHeight > ContentHeight) {
    ClientHeight = Add32(ClientHeight, Sub32(ColumnHeight, ContentHeight));
    ContentHeight = ColumnHeight;
  }
}
