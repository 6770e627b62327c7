/*
 * Builds each figure from points computed in the box's own space and mapped one by one, so a
 * matrix that rotates or shears acts on the finished shape. Ellipses and rounded corners all go
 * through the elliptic arc, which emits cubic curves.
 */
#include "platform/graphics/metafile/linux/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

}  // namespace

PointD Mapped(const cairo_matrix_t& m, PointD p) {
  cairo_matrix_transform_point(&m, &p.x, &p.y);
  return p;
}

void AddRectangle(DevicePath& path, const Box& b, const cairo_matrix_t& m) {
  path.MoveTo(Mapped(m, {b.left, b.top}));
  path.LineTo(Mapped(m, {b.right, b.top}));
  path.LineTo(Mapped(m, {b.right, b.bottom}));
  path.LineTo(Mapped(m, {b.left, b.bottom}));
  path.Close();
}

// Dividing by the radii turns the ellipse into a unit circle: in a box 200 by 100, the corner
// (200, 100) gives atan2(1, 1), an eighth of a turn. A zero radius is left out of the division.
double EllipseAngle(const Box& box, PointD p) {
  const double rx = box.RadiusX(), ry = box.RadiusY();
  const double dx = p.x - box.CenterX(), dy = p.y - box.CenterY();
  return std::atan2(ry != 0 ? dy / ry : dy, rx != 0 ? dx / rx : dx);
}

PointD EllipsePoint(const Box& box, double angle) {
  return {box.CenterX() + box.RadiusX() * std::cos(angle),
          box.CenterY() + box.RadiusY() * std::sin(angle)};
}

void AddEllipticArc(DevicePath& path, const Box& box, double from, double sweep,
                    const cairo_matrix_t& m, bool lineToStart) {
  const PointD start = Mapped(m, EllipsePoint(box, from));
  if (path.Empty() || !lineToStart)
    path.MoveTo(start);
  else
    path.LineTo(start);
  if (!std::isfinite(sweep)) return;
  // The small allowance keeps rounding from adding a piece to an exact quarter. A sweep of 3π/4
  // gives 1.5, hence two pieces; zero still gives one.
  const int pieces = std::clamp(int(std::ceil(std::fabs(sweep) / kQuarter - 1e-9)), 1, 4);
  const double step = sweep / pieces;
  // Each piece of at most a quarter turn as one cubic curve.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  const double rx = box.RadiusX(), ry = box.RadiusY();
  double a = from;
  for (int i = 0; i < pieces; ++i) {
    const double b = a + step;
    const PointD p0 = EllipsePoint(box, a), p3 = EllipsePoint(box, b);
    // k has the sign of step, so the control points lie along the direction of travel for either
    // sweep.
    const PointD c1{p0.x - k * rx * std::sin(a), p0.y + k * ry * std::cos(a)};
    const PointD c2{p3.x + k * rx * std::sin(b), p3.y - k * ry * std::cos(b)};
    path.CurveTo(Mapped(m, c1), Mapped(m, c2), Mapped(m, p3));
    a = b;
  }
}

void AddEllipse(DevicePath& path, const Box& box, const cairo_matrix_t& m) {
  DevicePath figure;
  AddEllipticArc(figure, box, 0, 2 * std::numbers::pi, m, false);
  figure.Close();
  path.Append(figure);
}

void AddRoundRect(DevicePath& path, const Box& b, double cornerWidth, double cornerHeight,
                  const cairo_matrix_t& m) {
  // The corner sizes are whole ellipse diameters, so they are halved, then held to half the side:
  // a corner width of 300 on a box 100 wide gives 50.
  const double rx = std::min(std::fabs(cornerWidth) / 2, (b.right - b.left) / 2);
  const double ry = std::min(std::fabs(cornerHeight) / 2, (b.bottom - b.top) / 2);
  if (rx <= 0 || ry <= 0) {
    AddRectangle(path, b, m);
    return;
  }
  DevicePath figure;
  const auto corner = [&](double cx, double cy, double from) {
    AddEllipticArc(figure, Box{cx - rx, cy - ry, cx + rx, cy + ry}, from, kQuarter, m, true);
  };
  // Clockwise on a y-down picture from the top of the right-hand corner. The first arc moves,
  // since figure is empty; later ones draw the straight sides, and Close adds the top.
  corner(b.right - rx, b.top + ry, -kQuarter);
  corner(b.right - rx, b.bottom - ry, 0);
  corner(b.left + rx, b.bottom - ry, kQuarter);
  corner(b.left + rx, b.top + ry, 2 * kQuarter);
  figure.Close();
  path.Append(figure);
}
