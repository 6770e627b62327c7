#pragma once
// A path in the pixels of the picture being drawn: figures of lines and Bézier curves, as
// GDI keeps them between BeginPath and EndPath and as every shape is built before it is
// filled or stroked.
#include <cairo.h>

#include <vector>

struct PointD {
  double x = 0, y = 0;
};

class DevicePath {
 public:
  enum class Kind { Move, Line, Curve, Close };
  struct Segment {
    Kind kind;
    PointD to;
    PointD control1{}, control2{};  // of a curve
  };

  void MoveTo(PointD p);
  void LineTo(PointD p);
  void CurveTo(PointD c1, PointD c2, PointD p);
  void Close();
  void Append(const DevicePath& other);
  void Clear() { segments_.clear(); }

  bool Empty() const { return segments_.empty(); }
  const std::vector<Segment>& Segments() const { return segments_; }
  // The path with every curve replaced by lines.
  DevicePath Flattened() const;
  // At least the length of the path where it lies inside the box that AddTo cuts it at.
  double LengthInside() const;

  // Adds the path to the context's current path, moved by shift in x and y. Coordinates
  // far outside the picture are cut at a box around it, for a fill as a polygon and for a
  // stroke segment by segment, so that cairo's fixed-point coordinates never overflow.
  void AddTo(cairo_t* cr, double shift, bool forStroke) const;

 private:
  std::vector<Segment> segments_;
};
