#pragma once
// The figures of GDI's box shapes, built in the space of their bounding box and mapped to
// the picture by a matrix: rectangles, rounded rectangles, ellipses and elliptic arcs.
#include <cairo.h>

#include "platform/graphics/metafile/linux/DevicePath.h"

struct Box {
  double left, top, right, bottom;
  double CenterX() const { return (left + right) / 2; }
  double CenterY() const { return (top + bottom) / 2; }
  double RadiusX() const { return (right - left) / 2; }
  double RadiusY() const { return (bottom - top) / 2; }
};

PointD Mapped(const cairo_matrix_t& m, PointD p);

void AddRectangle(DevicePath& path, const Box& box, const cairo_matrix_t& m);
void AddEllipse(DevicePath& path, const Box& box, const cairo_matrix_t& m);
void AddRoundRect(DevicePath& path, const Box& box, double cornerWidth, double cornerHeight,
                  const cairo_matrix_t& m);

// The angle, on the ellipse of box, of the ray from its centre through p.
double EllipseAngle(const Box& box, PointD p);
PointD EllipsePoint(const Box& box, double angle);
// Curves along the ellipse from angle from by sweep (either sign), starting where the path
// stands (a line to the start is added when it stands elsewhere, a move when it is empty).
void AddEllipticArc(DevicePath& path, const Box& box, double from, double sweep,
                    const cairo_matrix_t& m, bool lineToStart);
