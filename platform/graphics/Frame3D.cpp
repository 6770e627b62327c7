#include "platform/graphics/Frame3D.h"

#include <algorithm>
#include <vector>

namespace {

struct TSpan {
  std::int64_t First, End;  // ring numbers, End not included
};

// The rings whose sides can reach the part of the canvas that shows: ring i runs along
// the rows Top + i and Bottom - 1 - i and the columns Left + i and Right - 1 - i. A bevel
// far wider than the window would otherwise draw rings nobody sees, for a very long time.
std::vector<TSpan> RingsInSight(const TCanvas& canvas, const TRect& rect, std::int64_t rings) {
  const TCanvas::Bounds clip = canvas.ClipBounds();
  const std::int64_t left = clip.Left, top = clip.Top, right = clip.Right, bottom = clip.Bottom;
  std::vector<TSpan> spans = {
      {left - rect.Left, right - rect.Left},
      {top - rect.Top, bottom - rect.Top},
      {std::int64_t{rect.Right} - right, std::int64_t{rect.Right} - left},
      {std::int64_t{rect.Bottom} - bottom, std::int64_t{rect.Bottom} - top},
  };
  for (TSpan& s : spans)
    s = {std::clamp<std::int64_t>(s.First, 0, rings), std::clamp<std::int64_t>(s.End, 0, rings)};
  std::sort(spans.begin(), spans.end(), [](TSpan a, TSpan b) { return a.First < b.First; });
  return spans;
}

TRect Inset(const TRect& r, std::int64_t by) {
  const auto in = [by](int v, int sign) { return static_cast<int>(v + sign * by); };
  return {in(r.Left, 1), in(r.Top, 1), in(r.Right, -1), in(r.Bottom, -1)};
}

void DrawRing(TCanvas& canvas, const TRect& r, TColor topColor, TColor bottomColor) {
  canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, topColor);
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topColor);
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomColor);
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomColor);
}

}  // namespace

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor,
             std::int32_t width) {
  if (width <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
  // Each ring takes one pixel off every side; once they have met in the middle, further rings
  // cover nothing.
  const std::int64_t smaller = std::min<std::int64_t>(rect.Width(), rect.Height());
  const std::int64_t rings = std::min<std::int64_t>(width, (smaller + 1) / 2);
  std::int64_t next = 0;
  for (const TSpan& span : RingsInSight(canvas, rect, rings))
    for (next = std::max(next, span.First); next < span.End; ++next)
      DrawRing(canvas, Inset(rect, next), topColor, bottomColor);
  rect = Inset(rect, rings);
}
