#pragma once
// How much larger than its own pixels the menu is shown: the menu is laid out in its own
// units, as if drawn at 96 pixels per inch, and only drawing and the pointer meet the
// screen's pixels. The factor is kept in 96ths (the pixels per inch it stands for), so that
// every conversion is exact integer arithmetic and gives the same pixels on every system.
#include <cstdint>

struct TScale {
  int per96 = 96;  // the screen's pixels for 96 of the menu's

  bool Unit() const { return per96 == 96; }
  // Whether each of the menu's pixels is a square block of whole screen pixels.
  bool Whole() const { return per96 % 96 == 0; }
  double Factor() const { return per96 / 96.0; }
  // The screen pixel at which an edge at v of the menu's units lies: v times the factor,
  // rounded half up. Every edge is rounded on its own, at its place, so shapes that touch
  // in the menu's units touch on the screen, without gaps or overlaps.
  std::int64_t ToScreen(std::int64_t v) const { return FloorDiv(v * per96 + 48, 96); }
  // The menu's unit that the screen pixel px lies in: the u with
  // ToScreen(u) <= px < ToScreen(u + 1).
  std::int64_t FromScreen(std::int64_t px) const { return FloorDiv(96 * px + 47, per96); }

 private:
  static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
  }
};
