#include "platform/graphics/Frame3D.h"

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor,
             std::int32_t width) {
  // Once the rings have met in the middle, further rings cover nothing.
  for (std::int32_t i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
    const TRect r = rect;
    canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, topColor);
    canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topColor);
    canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomColor);
    canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomColor);
    rect = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}
