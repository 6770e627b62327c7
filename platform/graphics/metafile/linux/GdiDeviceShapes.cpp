// Lines, shapes and paths: each built as a figure in the picture's pixels, then filled with
// the brush and stroked with the pen, or added to the open path.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/metafile/linux/GdiDevice.h"
#include "platform/graphics/metafile/linux/Shapes.h"

using namespace gdi;

namespace {

// GDI draws no line thinner than a pixel.
constexpr double kThinnest = 1;
// PT_MOVETO is 6, the bits of PT_LINETO and PT_BEZIERTO together, so types have to be compared
// whole once the close bit is masked off, not tested bit by bit.
constexpr std::uint8_t PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6;

// The size is the factor by which areas grow; a negative sign means the mapping mirrors, which Arc
// needs to know for its direction.
double Det(const cairo_matrix_t& m) {
  return m.xx * m.yy - m.xy * m.yx;
}

bool AxisAligned(const cairo_matrix_t& m) {
  return m.xy == 0 && m.yx == 0;
}

// The cosmetic dash patterns, in pixels, and the geometric ones, in pen widths.
std::vector<double> StylePattern(std::uint32_t style, bool geometric) {
  // Lengths alternate between drawn and skipped. Styles not listed give an empty pattern, which is
  // a solid line.
  switch (style) {
    case PS_DASH:
      return geometric ? std::vector<double>{3, 1} : std::vector<double>{18, 6};
    case PS_DOT:
      return geometric ? std::vector<double>{1, 1} : std::vector<double>{3, 3};
    case PS_DASHDOT:
      return geometric ? std::vector<double>{3, 1, 1, 1} : std::vector<double>{9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return geometric ? std::vector<double>{3, 1, 1, 1, 1, 1}
                       : std::vector<double>{9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
      return {1, 1};
    default:
      return {};
  }
}

}  // namespace

// Turns a logical pen into pixel measures under the current full_, so the result has to be made
// anew after the mapping changes.
DeviceStroke GdiDevice::StrokeOf(const Pen& pen) const {
  DeviceStroke stroke;
  const std::uint32_t style = pen.LineStyle();
  stroke.color = pen.color;
  if (style == PS_NULL) {
    stroke.visible = false;
    return stroke;
  }
  // The root of the area's growth gives one scale for both axes: a mapping that stretches x by 4
  // and leaves y alone widens pens by 2.
  const double scale = std::sqrt(std::fabs(Det(full_)));
  // A pen of width 0, or a cosmetic one, is one pixel wide at any scale; a wider one scales
  // with the drawing, but never below a pixel, so that a hairline drawn in fine units (a
  // width of 1 in twips or hundredths of a millimetre) stays a visible line.
  const bool cosmetic = pen.extended ? !pen.Geometric() : pen.width <= 0;
  const double width = cosmetic ? 1 : pen.width * scale;
  stroke.width = std::isfinite(width) ? std::clamp(width, kThinnest, 1e6) : 1;
  // A wide pen that is not extended enters neither branch and keeps the caps and joins
  // DeviceStroke starts with.
  if (pen.extended && pen.Geometric()) {
    const std::uint32_t cap = pen.style & PS_ENDCAP_MASK, join = pen.style & PS_JOIN_MASK;
    stroke.cap = cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                 : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                           : CAIRO_LINE_CAP_ROUND;
    stroke.join = join == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                  : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                          : CAIRO_LINE_JOIN_ROUND;
  } else if (cosmetic) {
    stroke.cap = CAIRO_LINE_CAP_BUTT;
    stroke.join = CAIRO_LINE_JOIN_MITER;
  }
  stroke.miterLimit = std::clamp(state_.miterLimit, 1.0, 100.0);

  // CreatePen draws wide pens solid, whatever their style.
  if (!pen.extended && pen.width > 1) return stroke;
  if (style == PS_USERSTYLE) {
    // A geometric pen's own dashes are in logical units and scale with the drawing; a cosmetic
    // pen's are already in pixels.
    const double unit = pen.Geometric() ? scale : 1;
    for (double d : pen.dashes) stroke.dashes.push_back(std::max(d * unit, 0.0));
  } else {
    const bool geometric = pen.extended && pen.Geometric();
    // Geometric patterns are multiples of the final width: a dashed pen 4 pixels wide draws 12 and
    // skips 4.
    for (double d : StylePattern(style, geometric))
      stroke.dashes.push_back(geometric ? d * stroke.width : d);
  }
  double period = 0;
  for (double d : stroke.dashes) period += d;
  // cairo puts the whole context into an error state when the dashes are all zero, so such a
  // pattern is dropped and the line drawn solid.
  if (!(period > 0) || !std::isfinite(period)) stroke.dashes.clear();
  return stroke;
}

void GdiDevice::Draw(const DevicePath& shape, bool fill, bool stroke) {
  // While a path is open the figure is only collected; brush and pen come into play when the path
  // is painted.
  if (InPath()) {
    AddFigureToPath(shape);
    return;
  }
  if (fill) painter_.Fill(shape, state_.polyFillMode == WINDING, state_.brush, state_);
  // The outline goes on after the fill, which would otherwise cover its inner half.
  if (stroke) painter_.Stroke(shape, StrokeOf(state_.pen), state_);
}

void GdiDevice::AddFigureToPath(const DevicePath& figure) {
  path_.Append(figure);
  // The path now ends at this figure's last point rather than at the current position, so a
  // following line must begin with a move of its own.
  pathNeedsMove_ = true;
}

// The move is delayed until something is drawn, so that successive LineTo calls extend one figure,
// with joins between their segments, and a MoveTo that nothing follows leaves no trace.
void GdiDevice::EnsurePathMove() {
  if (pathNeedsMove_) path_.MoveTo(ToPicture(state_.position));
  pathNeedsMove_ = false;
}

void GdiDevice::StrokeOpenFigure(const DevicePath& figure) {
  painter_.Stroke(figure, StrokeOf(state_.pen), state_);
}

void GdiDevice::MoveTo(PointD p) {
  // The position is kept in logical units, so a mapping changed before the next line moves its
  // starting point too.
  state_.position = p;
  pathNeedsMove_ = true;
}

void GdiDevice::LineTo(PointD p) {
  if (InPath()) {
    EnsurePathMove();
    path_.LineTo(ToPicture(p));
  } else {
    DevicePath line;
    line.MoveTo(ToPicture(state_.position));
    line.LineTo(ToPicture(p));
    StrokeOpenFigure(line);
  }
  state_.position = p;
}

// Starts at its own first point and neither reads nor changes the current position, unlike
// PolylineTo.
void GdiDevice::Polyline(std::span<const PointD> points) {
  if (points.size() < 2) return;
  DevicePath line;
  line.MoveTo(ToPicture(points[0]));
  for (std::size_t i = 1; i < points.size(); ++i) line.LineTo(ToPicture(points[i]));
  if (InPath())
    AddFigureToPath(line);
  else
    StrokeOpenFigure(line);
}

void GdiDevice::PolylineTo(std::span<const PointD> points) {
  if (points.empty()) return;
  if (InPath()) {
    // The pending move starts from the current position, so it has to come before that position is
    // updated below.
    EnsurePathMove();
    for (PointD p : points) path_.LineTo(ToPicture(p));
  } else {
    DevicePath line;
    line.MoveTo(ToPicture(state_.position));
    for (PointD p : points) line.LineTo(ToPicture(p));
    StrokeOpenFigure(line);
  }
  state_.position = points.back();
}

void GdiDevice::PolyBezier(std::span<const PointD> points) {
  if (points.size() < 4) return;
  DevicePath curve;
  curve.MoveTo(ToPicture(points[0]));
  // The first point is the start and each curve takes three more; leftovers are ignored. Six
  // points draw one curve from the first four.
  for (std::size_t i = 1; i + 2 < points.size(); i += 3)
    curve.CurveTo(ToPicture(points[i]), ToPicture(points[i + 1]), ToPicture(points[i + 2]));
  if (InPath())
    AddFigureToPath(curve);
  else
    StrokeOpenFigure(curve);
}

void GdiDevice::PolyBezierTo(std::span<const PointD> points) {
  if (points.size() < 3) return;
  DevicePath curve;
  curve.MoveTo(ToPicture(state_.position));
  std::size_t i = 0;
  for (; i + 2 < points.size(); i += 3)
    curve.CurveTo(ToPicture(points[i]), ToPicture(points[i + 1]), ToPicture(points[i + 2]));
  if (InPath()) {
    EnsurePathMove();
    // Segment 0 is the move to the current position. The open path already stands there after
    // EnsurePathMove, and repeating the move would break the figure in two.
    for (std::size_t s = 1; s < curve.Segments().size(); ++s) {
      const auto& seg = curve.Segments()[s];
      path_.CurveTo(seg.control1, seg.control2, seg.to);
    }
  } else {
    StrokeOpenFigure(curve);
  }
  // i stopped just past the last complete curve: of seven points the first six are used and the
  // position becomes points[5]. At least one curve was drawn, so i - 1 is in range.
  state_.position = points[i - 1];
}

void GdiDevice::PolyDraw(std::span<const PointD> points, std::span<const std::uint8_t> types) {
  // A point without a type, or a type without a point, is ignored.
  const std::size_t count = std::min(points.size(), types.size());
  DevicePath figure;
  figure.MoveTo(ToPicture(state_.position));
  PointD figureStart = state_.position;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t type = types[i] & ~PT_CLOSEFIGURE;
    if (type == PT_MOVETO) {
      figure.MoveTo(ToPicture(points[i]));
      figureStart = points[i];
    } else if (type == PT_LINETO) {
      figure.LineTo(ToPicture(points[i]));
    } else if (type == PT_BEZIERTO && i + 2 < count) {
      figure.CurveTo(ToPicture(points[i]), ToPicture(points[i + 1]), ToPicture(points[i + 2]));
      // Two control points are skipped here and the end point by the loop, so the close flag below
      // is read from the curve's end point.
      i += 2;
    } else {
      return;  // GDI draws nothing of a list it cannot read
    }
    state_.position = points[std::min(i, count - 1)];
    if (types[std::min(i, count - 1)] & PT_CLOSEFIGURE) {
      figure.Close();
      // Closing draws back to where the figure began, and the next segment continues from there.
      state_.position = figureStart;
    }
  }
  if (InPath())
    AddFigureToPath(figure);
  else
    StrokeOpenFigure(figure);
}

void GdiDevice::Polygon(std::span<const PointD> points) {
  if (points.size() < 2) return;
  DevicePath shape;
  shape.MoveTo(ToPicture(points[0]));
  for (std::size_t i = 1; i < points.size(); ++i) shape.LineTo(ToPicture(points[i]));
  shape.Close();
  Draw(shape, true, true);
}

// All polygons go into one shape, so the fill mode works across them: under the alternate rule,
// one polygon inside another cuts a hole.
void GdiDevice::PolyPolygon(std::span<const PointD> points, std::span<const std::uint32_t> counts) {
  DevicePath shape;
  std::size_t at = 0;
  for (std::uint32_t count : counts) {
    // The subtraction cannot wrap because at never exceeds the number of points, whereas at +
    // count might overflow. A count that is too large ends the list, and the polygons before it
    // are still drawn.
    if (count > points.size() - at) break;
    if (count >= 2) {
      shape.MoveTo(ToPicture(points[at]));
      for (std::size_t i = 1; i < count; ++i) shape.LineTo(ToPicture(points[at + i]));
      shape.Close();
    }
    // Polygons of fewer than two points are not drawn, but their points are still stepped over to
    // keep the later ones aligned.
    at += count;
  }
  Draw(shape, true, true);
}

void GdiDevice::PolyPolyline(std::span<const PointD> points,
                             std::span<const std::uint32_t> counts) {
  std::size_t at = 0;
  for (std::uint32_t count : counts) {
    if (count > points.size() - at) break;
    Polyline(points.subspan(at, count));
    at += count;
  }
}

namespace {

// The two belong together: the box is in pixels with an identity matrix, or in logical units with
// the full mapping.
struct BoxInSpace {
  Box box;
  cairo_matrix_t toPicture;
};

// A box shape's frame: in the picture's pixels where the mapping keeps the axes, the stroke
// then running inside the right and bottom edges as GDI's does; otherwise in logical
// units, mapped.
BoxInSpace FrameBox(const cairo_matrix_t& full, const double logical[4], bool forStroke,
                    double inset) {
  BoxInSpace result;
  const double left = logical[0], top = logical[1], right = logical[2], bottom = logical[3];
  // A turned or sheared box has no right or bottom edge along the pixel grid, so neither the
  // one-pixel shortening nor the inset is applied to it.
  if (!AxisAligned(full)) {
    result.box = {std::min(left, right), std::min(top, bottom), std::max(left, right),
                  std::max(top, bottom)};
    result.toPicture = full;
    return result;
  }
  const PointD a = Mapped(full, {left, top}), b = Mapped(full, {right, bottom});
  Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (forStroke) {
    // For a box from 0 to 10 the outline runs from 0 to 9, and an inset of 2 makes it 2 to 7. A
    // box narrower than a pixel collapses to its left or top edge instead of turning inside out.
    box.right = std::max(box.left, box.right - 1);
    box.bottom = std::max(box.top, box.bottom - 1);
    const double most = std::min(box.right - box.left, box.bottom - box.top) / 2;
    // An inset beyond half the shorter side would swap the edges.
    inset = std::min(inset, most);
    box = {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
  }
  cairo_matrix_init_identity(&result.toPicture);
  result.box = box;
  return result;
}

}  // namespace

// Calls the figure separately for fill and outline, as their boxes differ; a figure must therefore
// build its shape from the box and matrix it is given.
void GdiDevice::DrawBoxShape(const double box[4], const BoxFigure& figure, bool fill) {
  const DeviceStroke stroke = StrokeOf(state_.pen);
  // Moves the outline inwards so that the pen's width stays within the frame: 2 pixels for a pen 5
  // wide, nothing for one 1 wide.
  const double inset = state_.pen.LineStyle() == PS_INSIDEFRAME ? stroke.width / 2 - 0.5 : 0;
  const BoxInSpace inner = FrameBox(full_, box, false, 0);
  DevicePath fillPath;
  figure(fillPath, inner.box, inner.toPicture);
  // An open path takes the full box, without the shortening or inset meant for direct strokes.
  if (InPath()) {
    AddFigureToPath(fillPath);
    return;
  }
  const BoxInSpace edge = FrameBox(full_, box, true, std::max(0.0, inset));
  DevicePath strokePath;
  figure(strokePath, edge.box, edge.toPicture);
  if (fill) painter_.Fill(fillPath, state_.polyFillMode == WINDING, state_.brush, state_);
  painter_.Stroke(strokePath, stroke, state_);
}

void GdiDevice::Rectangle(double left, double top, double right, double bottom) {
  const double box[4] = {left, top, right, bottom};
  DrawBoxShape(box, AddRectangle, true);
}

void GdiDevice::Ellipse(double left, double top, double right, double bottom) {
  const double box[4] = {left, top, right, bottom};
  DrawBoxShape(box, AddEllipse, true);
}

void GdiDevice::RoundRect(double left, double top, double right, double bottom, double w,
                          double h) {
  const double box[4] = {left, top, right, bottom};
  // The corner's size maps with the box: its share of the box stays.
  const double boxWidth = std::fabs(right - left), boxHeight = std::fabs(bottom - top);
  // On a box 200 units wide, a corner 50 wide has a share of 0.25; if the outline's box is 99
  // pixels wide, its corner is 24.75. A box without width would divide by zero and gets square
  // corners.
  const double shareX = boxWidth > 0 ? std::fabs(w) / boxWidth : 0;
  const double shareY = boxHeight > 0 ? std::fabs(h) / boxHeight : 0;
  DrawBoxShape(
      box,
      [&](DevicePath& path, const Box& b, const cairo_matrix_t& m) {
        AddRoundRect(path, b, shareX * (b.right - b.left), shareY * (b.bottom - b.top), m);
      },
      true);
}

void GdiDevice::Arc(ArcKind kind, const double box[4], PointD start, PointD end) {
  const bool clockwise = state_.arcDirection == AD_CLOCKWISE;
  const auto figure = [&](DevicePath& path, const Box& b, const cairo_matrix_t& m) {
    // The radial points in the box's own space.
    cairo_matrix_t back = m;
    cairo_matrix_invert(&back);
    // The points go to the picture and back through the frame's own matrix, so they end up in
    // pixels or logical units, whichever the box uses.
    const PointD s = Mapped(back, ToPicture(start)), e = Mapped(back, ToPicture(end));
    const double from = EllipseAngle(b, s), to = EllipseAngle(b, e);
    // Counter-clockwise as the picture shows it; angles grow clockwise where y points down.
    const bool growing = (Det(m) < 0) != clockwise;
    double sweep = growing ? to - from : from - to;
    // Brings the sweep above zero and up to one turn: growing from 90 to 30 degrees gives -60,
    // which becomes 300. Start and end in the same direction give a whole ellipse; the small
    // tolerance keeps rounding from making that an arc of no length.
    sweep = std::fmod(sweep, 2 * std::numbers::pi);
    if (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
    if (!growing) sweep = -sweep;
    DevicePath arc;
    // Beginning at the centre makes closing the figure draw the second radius; a chord begins on
    // the curve, so closing it draws the straight edge.
    if (kind == ArcKind::Pie) arc.MoveTo(Mapped(m, {b.CenterX(), b.CenterY()}));
    AddEllipticArc(arc, b, from, sweep, m, kind == ArcKind::Pie);
    if (kind == ArcKind::Chord || kind == ArcKind::Pie) arc.Close();
    path.Append(arc);
  };
  // These two enclose an area, so they are filled and stroked like the other box shapes; the open
  // arcs below are only stroked.
  if (kind == ArcKind::Chord || kind == ArcKind::Pie) {
    DrawBoxShape(box, figure, true);
    return;
  }
  DevicePath arc;
  // The shortened frame is for direct strokes; in an open path the arc keeps the full box, as
  // DrawBoxShape does.
  const BoxInSpace frame = FrameBox(full_, box, !InPath(), 0);
  figure(arc, frame.box, frame.toPicture);
  if (kind == ArcKind::ArcTo) {
    // A line from the current position to the arc's start, which the arc then continues.
    DevicePath joined;
    joined.MoveTo(ToPicture(state_.position));
    for (std::size_t i = 0; i < arc.Segments().size(); ++i) {
      const auto& seg = arc.Segments()[i];
      // The arc's opening move becomes a line, which joins it to the current position in one
      // figure.
      if (seg.kind == DevicePath::Kind::Move) joined.LineTo(seg.to);
      if (seg.kind == DevicePath::Kind::Curve) joined.CurveTo(seg.control1, seg.control2, seg.to);
    }
    arc = joined;
    cairo_matrix_t back = full_;
    cairo_matrix_invert(&back);
    state_.position = Mapped(back, arc.Segments().back().to);
  }
  if (InPath()) {
    if (kind == ArcKind::ArcTo) {
      EnsurePathMove();
      for (std::size_t i = 1; i < arc.Segments().size(); ++i) {
        const auto& seg = arc.Segments()[i];
        if (seg.kind == DevicePath::Kind::Line) path_.LineTo(seg.to);
        if (seg.kind == DevicePath::Kind::Curve) path_.CurveTo(seg.control1, seg.control2, seg.to);
      }
    } else {
      AddFigureToPath(arc);
    }
    return;
  }
  StrokeOpenFigure(arc);
}

void GdiDevice::AngleArc(PointD center, double radius, double startDegrees, double sweepDegrees) {
  if (!std::isfinite(radius) || !std::isfinite(startDegrees) || !std::isfinite(sweepDegrees))
    return;
  // A negative radius draws the same circle as a positive one.
  const double r = std::fabs(radius);
  const Box box{center.x - r, center.y - r, center.x + r, center.y + r};
  // Counter-clockwise in logical units with y pointing down, as AngleArc measures.
  const double from = -startDegrees * std::numbers::pi / 180;
  // More than a full turn would only retrace the circle, so 720 degrees draws as 360.
  const double sweep = -std::clamp(sweepDegrees, -360.0, 360.0) * std::numbers::pi / 180;
  DevicePath arc;
  arc.MoveTo(ToPicture(state_.position));
  AddEllipticArc(arc, box, from, sweep, full_, true);
  state_.position = EllipsePoint(box, from + sweep);
  if (InPath()) {
    EnsurePathMove();
    for (std::size_t i = 1; i < arc.Segments().size(); ++i) {
      const auto& seg = arc.Segments()[i];
      if (seg.kind == DevicePath::Kind::Line) path_.LineTo(seg.to);
      if (seg.kind == DevicePath::Kind::Curve) path_.CurveTo(seg.control1, seg.control2, seg.to);
    }
    return;
  }
  StrokeOpenFigure(arc);
}

// Anything collected earlier is discarded, and the first segment will start at the current
// position.
void GdiDevice::BeginPath() {
  path_.Clear();
  pathOpen_ = true;
  pathNeedsMove_ = true;
}

void GdiDevice::EndPath() {
  // The collected figures stay in path_ for the fill, stroke or clip call that uses them.
  pathOpen_ = false;
}

void GdiDevice::AbortPath() {
  path_.Clear();
  pathOpen_ = false;
}

void GdiDevice::CloseFigure() {
  if (!pathOpen_) return;
  path_.Close();
  // The current position has not moved with the closing, so the next segment starts a new figure
  // from it.
  pathNeedsMove_ = true;
}

void GdiDevice::FlattenPath() {
  path_ = path_.Flattened();
}

// The path was collected in pixels, so mapping changes since then do not move it. It is cleared
// afterwards and can be painted just once.
void GdiDevice::FillPath() {
  pathOpen_ = false;
  painter_.Fill(path_, state_.polyFillMode == WINDING, state_.brush, state_);
  path_.Clear();
}

void GdiDevice::StrokePath() {
  pathOpen_ = false;
  // The outline keeps its recorded place, but the pen's width and dashes follow the mapping in
  // force now.
  painter_.Stroke(path_, StrokeOf(state_.pen), state_);
  path_.Clear();
}

// Calling FillPath and then StrokePath would not do the same, because the first clears the path
// and leaves nothing to stroke.
void GdiDevice::StrokeAndFillPath() {
  pathOpen_ = false;
  painter_.Fill(path_, state_.polyFillMode == WINDING, state_.brush, state_);
  painter_.Stroke(path_, StrokeOf(state_.pen), state_);
  path_.Clear();
}

void GdiDevice::SelectClipPath(int mode) {
  pathOpen_ = false;
  // The polygon fill mode decides which parts of the path count as inside the clip, just as it
  // does when filling.
  state_.clip.CombinePath(path_, state_.polyFillMode == WINDING, mode, setup_.width, setup_.height);
  path_.Clear();
  // Comes after the combining, because that decides whether the clip now holds a mask to be
  // charged.
  ChargeClip();
}
