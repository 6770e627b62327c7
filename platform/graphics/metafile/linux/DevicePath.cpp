/*
 * Collects figures as a list of segments, measures them and hands them to a cairo context in
 * coordinates cairo can hold. The building calls only append to the list; flattening, measuring
 * and adding walk it in order, tracking the current point and the figure's start. A path whose
 * points all lie within the safe box goes to cairo unchanged, curves included. Otherwise it is
 * flattened first and each figure is cut at the box, as a polygon for a fill or segment by segment
 * for a stroke.
 */
#include "platform/graphics/metafile/linux/DevicePath.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any picture this draws, well inside cairo's 24.8 fixed-point range.
constexpr double kSafe = 1 << 20;

// NaN and infinity fail these comparisons, so a path holding either also takes the cutting route
// in AddTo.
bool Safe(PointD p) {
  return std::fabs(p.x) <= kSafe && std::fabs(p.y) <= kSafe;
}

PointD Between(PointD a, PointD b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Cuts a closed polygon at one side of the safe box (Sutherland and Hodgman): the part of
// every figure inside the box keeps its winding, so either fill rule still holds.
std::vector<PointD> CutAtSide(const std::vector<PointD>& in, int axis, double limit, bool upper) {
  std::vector<PointD> out;
  const auto coordinate = [axis](PointD p) { return axis == 0 ? p.x : p.y; };
  const auto inside = [&](PointD p) {
    return upper ? coordinate(p) <= limit : coordinate(p) >= limit;
  };
  // The modulo joins the last point to the first, so the figure needs no repeated start point.
  // Empty input gives empty output.
  for (std::size_t i = 0; i < in.size(); ++i) {
    const PointD a = in[i], b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    // One end is inside and the other outside, so their coordinates differ and the divisor is not
    // zero. With an upper limit of 10, an edge from (0, 0) to (20, 10) is cut at t = 0.5, which
    // adds (10, 5).
    if (inside(a) != inside(b))
      out.push_back(Between(a, b, (limit - coordinate(a)) / (coordinate(b) - coordinate(a))));
  }
  return out;
}

void AddCutPolygon(cairo_t* cr, std::vector<PointD> figure, double shift) {
  for (int axis = 0; axis < 2 && !figure.empty(); ++axis) {
    figure = CutAtSide(figure, axis, kSafe, true);
    figure = CutAtSide(figure, axis, -kSafe, false);
  }
  if (figure.empty()) return;
  // The shift is added after cutting, so the box stays the same whatever the shift is.
  cairo_move_to(cr, figure[0].x + shift, figure[0].y + shift);
  for (std::size_t i = 1; i < figure.size(); ++i)
    cairo_line_to(cr, figure[i].x + shift, figure[i].y + shift);
  cairo_close_path(cr);
}

// The part of a segment inside the safe box (Liang and Barsky), or nothing.
bool CutSegment(PointD& a, PointD& b) {
  // t0 and t1 bound the part still kept, as fractions of the segment. A segment from x = 0 to x =
  // 2097152 meets the right side at t = 1048576 / 2097152 = 0.5, so its second half is dropped.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x + kSafe, kSafe - a.x, a.y + kSafe, kSafe - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly beyond it or not limited by it,
    // and dividing would be by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0 && t > t0) t0 = t;
    if (p[i] > 0 && t < t1) t1 = t;
    if (t0 > t1) return false;
  }
  // Both ends are worked out before either is stored, since each needs the original a and b.
  const PointD start = Between(a, b, t0), end = Between(a, b, t1);
  a = start;
  b = end;
  return true;
}

void AddCutPolyline(cairo_t* cr, const std::vector<PointD>& figure, bool closed, double shift) {
  // The caller passes at least two points; with none, the subtraction for an open figure would
  // wrap around.
  const std::size_t count = closed ? figure.size() : figure.size() - 1;
  // NaN equals nothing, so the first piece kept starts with a move. Later pieces continue the line
  // unless the cut left a gap.
  PointD last{NAN, NAN};
  for (std::size_t i = 0; i < count; ++i) {
    PointD a = figure[i], b = figure[(i + 1) % figure.size()];
    if (!CutSegment(a, b)) continue;
    if (a.x != last.x || a.y != last.y) cairo_move_to(cr, a.x + shift, a.y + shift);
    cairo_line_to(cr, b.x + shift, b.y + shift);
    last = b;
  }
}

bool AllSafe(const std::vector<DevicePath::Segment>& segments) {
  for (const auto& s : segments) {
    if (!Safe(s.to)) return false;
    if (s.kind == DevicePath::Kind::Curve && (!Safe(s.control1) || !Safe(s.control2))) return false;
  }
  return true;
}

}  // namespace

void DevicePath::MoveTo(PointD p) {
  segments_.push_back({Kind::Move, p});
}

void DevicePath::LineTo(PointD p) {
  if (segments_.empty()) segments_.push_back({Kind::Move, p});
  segments_.push_back({Kind::Line, p});
}

void DevicePath::CurveTo(PointD c1, PointD c2, PointD p) {
  // A curve needs a current point; without one it starts at its own first control point.
  if (segments_.empty()) segments_.push_back({Kind::Move, c1});
  segments_.push_back({Kind::Curve, p, c1, c2});
}

void DevicePath::Close() {
  if (!segments_.empty() && segments_.back().kind != Kind::Close)
    segments_.push_back({Kind::Close, {}});
}

void DevicePath::Append(const DevicePath& other) {
  segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
}

DevicePath DevicePath::Flattened() const {
  DevicePath flat;
  PointD at{}, start{};
  for (const Segment& s : segments_) {
    switch (s.kind) {
      case Kind::Move:
        flat.MoveTo(s.to);
        at = start = s.to;
        break;
      case Kind::Line:
        flat.LineTo(s.to);
        at = s.to;
        break;
      case Kind::Curve: {
        // Enough steps that no chord strays more than a fraction of a pixel.
        const double span = std::fabs(s.control1.x - at.x) + std::fabs(s.control1.y - at.y) +
                            std::fabs(s.control2.x - s.control1.x) +
                            std::fabs(s.control2.y - s.control1.y) +
                            std::fabs(s.to.x - s.control2.x) + std::fabs(s.to.y - s.control2.y);
        // The step count is the square root of the control polygon's length in x and y, from 4 to
        // 256: a span of 400 gives 20 steps. A span that is not finite must not reach the
        // conversion to int.
        const int steps = std::isfinite(span) ? int(std::clamp(std::sqrt(span), 4.0, 256.0)) : 4;
        for (int i = 1; i <= steps; ++i) {
          const double t = double(i) / steps, u = 1 - t;
          flat.LineTo({u * u * u * at.x + 3 * u * u * t * s.control1.x +
                           3 * u * t * t * s.control2.x + t * t * t * s.to.x,
                       u * u * u * at.y + 3 * u * u * t * s.control1.y +
                           3 * u * t * t * s.control2.y + t * t * t * s.to.y});
        }
        // The current point moves on only after the loop, because every step is computed from the
        // curve's start.
        at = s.to;
        break;
      }
      case Kind::Close:
        flat.Close();
        at = start;
        break;
    }
  }
  return flat;
}

double DevicePath::LengthInside() const {
  // Points pulled into the box shorten no part inside it; a curve is no longer than the
  // lines through its control points.
  const auto clamped = [](PointD p) {
    // Coordinates that are not finite count as 0, so the sum stays finite.
    return PointD{std::isfinite(p.x) ? std::clamp(p.x, -kSafe, kSafe) : 0,
                  std::isfinite(p.y) ? std::clamp(p.y, -kSafe, kSafe) : 0};
  };
  const auto distance = [&](PointD a, PointD b) {
    a = clamped(a);
    b = clamped(b);
    return std::hypot(b.x - a.x, b.y - a.y);
  };
  double length = 0;
  PointD at{}, start{};
  for (const Segment& s : segments_) {
    switch (s.kind) {
      case Kind::Move:
        at = start = s.to;
        break;
      case Kind::Line:
        length += distance(at, s.to);
        at = s.to;
        break;
      case Kind::Curve:
        length += distance(at, s.control1) + distance(s.control1, s.control2) +
                  distance(s.control2, s.to);
        at = s.to;
        break;
      case Kind::Close:
        length += distance(at, start);
        at = start;
        break;
    }
  }
  return length;
}

void DevicePath::AddTo(cairo_t* cr, double shift, bool forStroke) const {
  if (AllSafe(segments_)) {
    for (const Segment& s : segments_) {
      switch (s.kind) {
        case Kind::Move:
          cairo_move_to(cr, s.to.x + shift, s.to.y + shift);
          break;
        case Kind::Line:
          cairo_line_to(cr, s.to.x + shift, s.to.y + shift);
          break;
        case Kind::Curve:
          cairo_curve_to(cr, s.control1.x + shift, s.control1.y + shift, s.control2.x + shift,
                         s.control2.y + shift, s.to.x + shift, s.to.y + shift);
          break;
        case Kind::Close:
          cairo_close_path(cr);
          break;
      }
    }
    return;
  }
  // Figures one by one, flattened, each cut at the box.
  std::vector<PointD> figure;
  bool closed = false;
  const auto flush = [&] {
    // A lone point, such as the start kept after a close, draws nothing here.
    if (figure.size() >= 2) {
      if (forStroke)
        AddCutPolyline(cr, figure, closed, shift);
      else
        AddCutPolygon(cr, figure, shift);
    }
    figure.clear();
    closed = false;
  };
  for (const Segment& s : Flattened().segments_) {
    // Such a point is left out and its neighbours are joined directly. A close passes this test
    // because its point is zero.
    if (!std::isfinite(s.to.x) || !std::isfinite(s.to.y)) continue;
    if (s.kind == Kind::Move) {
      flush();
      figure.push_back(s.to);
    } else if (s.kind == Kind::Line) {
      figure.push_back(s.to);
    } else if (s.kind == Kind::Close) {
      closed = true;
      // Read before flush empties the figure. Lines that follow a close without a move continue
      // from this point, as they do in cairo.
      const PointD start = figure.empty() ? PointD{} : figure.front();
      flush();
      figure.push_back(start);
    }
  }
  flush();
}
