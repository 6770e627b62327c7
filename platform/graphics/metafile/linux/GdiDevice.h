#pragma once
// A device context that plays metafile records onto a cairo image: the mapping, the
// object table, SaveDC and RestoreDC, paths and clipping, and every drawing operation the
// records make, in logical units. Both metafile kinds play through it.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/metafile/linux/DcState.h"
#include "platform/graphics/metafile/linux/DevicePath.h"
#include "platform/graphics/metafile/linux/GdiObjects.h"
#include "platform/graphics/metafile/linux/Painter.h"
#include "platform/graphics/metafile/linux/Shapes.h"

class FontCache;

// How the records' logical units come to the picture's pixels.
struct PlaybackSetup {
  int width = 0, height = 0;  // of the pixels drawn: the picture, or its top-left part
  // From the reference device to the picture's pixels.
  cairo_matrix_t toPicture{1, 0, 0, 1, 0, 0};
  // The reference device's size, for the metric mapping modes.
  double deviceMillimetresX = 1, deviceMillimetresY = 1, devicePixelsX = 1, devicePixelsY = 1;
  // A Windows metafile: its window, at first the placeable header's box, always fills the
  // picture, whatever mapping mode or viewport the records set.
  bool windowFillsPicture = false;
  double box[4] = {0, 0, 1, 1};
  double pictureWidth = 0, pictureHeight = 0;  // where the window's far edges fall
  std::size_t objectSlots = 0;
  // The work the picture may take, in pixels painted.
  double workBudget = kUnlimitedWork;
};

struct TextRun {
  PointD reference;        // logical
  std::u32string text;     // characters, or glyph indices with ETO_GLYPH_INDEX
  std::vector<double> dx;  // logical advance after each character; empty for the font's
  std::vector<double> dy;  // with ETO_PDY
  std::uint32_t options = 0;
  double rect[4] = {0, 0, 0, 0};  // logical; for ETO_OPAQUE and ETO_CLIPPED
  bool advanced = false;          // recorded in GM_ADVANCED
};

class GdiDevice {
 public:
  GdiDevice(cairo_t* cr, const PlaybackSetup& setup, FontCache& fonts);
  // Gives back the memory that clips kept while the picture was drawn.
  ~GdiDevice() { Clip::ReleaseKeptMemory(); }
  GdiDevice(const GdiDevice&) = delete;
  GdiDevice& operator=(const GdiDevice&) = delete;

  DcState& State() { return state_; }

  // Mapping.
  void SetMapMode(int mode);
  void SetWindowOrg(double x, double y);
  void SetWindowExt(double x, double y);
  void SetViewportOrg(double x, double y);
  void SetViewportExt(double x, double y);
  void OffsetWindowOrg(double dx, double dy);
  void OffsetViewportOrg(double dx, double dy);
  void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  void SetWorldTransform(const cairo_matrix_t& m);
  void ModifyWorldTransform(const cairo_matrix_t& m, int mode);

  // Objects. Indexes out of the table are ignored, as are empty slots.
  void CreateObject(std::uint32_t index, GdiObject object);
  // For Windows metafiles: the lowest free slot, as GDI fills the table.
  void CreateObjectInFreeSlot(GdiObject object);
  void SelectObject(std::uint32_t index);
  void SelectStockObject(std::uint32_t stock);
  void DeleteObject(std::uint32_t index);
  const GdiObject* ObjectAt(std::uint32_t index) const;

  void SaveDC();
  void RestoreDC(int which);

  // Lines and shapes.
  void MoveTo(PointD p);
  void LineTo(PointD p);
  void Polyline(std::span<const PointD> points);
  void PolylineTo(std::span<const PointD> points);
  void PolyBezier(std::span<const PointD> points);
  void PolyBezierTo(std::span<const PointD> points);
  void PolyDraw(std::span<const PointD> points, std::span<const std::uint8_t> types);
  void Polygon(std::span<const PointD> points);
  void PolyPolygon(std::span<const PointD> points, std::span<const std::uint32_t> counts);
  void PolyPolyline(std::span<const PointD> points, std::span<const std::uint32_t> counts);
  void Rectangle(double left, double top, double right, double bottom);
  void RoundRect(double left, double top, double right, double bottom, double w, double h);
  void Ellipse(double left, double top, double right, double bottom);
  enum class ArcKind { Arc, ArcTo, Chord, Pie };
  void Arc(ArcKind kind, const double box[4], PointD start, PointD end);
  void AngleArc(PointD center, double radius, double startDegrees, double sweepDegrees);
  void SetPixel(PointD p, ColorRef color);

  // Paths.
  void BeginPath();
  void EndPath();
  void AbortPath();
  void CloseFigure();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();
  void SelectClipPath(int mode);
  void FlattenPath();

  // Clipping, with rectangles in logical units and regions in reference device units.
  void IntersectClipRect(double left, double top, double right, double bottom);
  void ExcludeClipRect(double left, double top, double right, double bottom);
  void SelectClipRegion(const Region* deviceRegion, int mode);
  void OffsetClipRegion(double dx, double dy);

  // Regions in logical units (Windows metafiles) or reference device units (enhanced).
  void FillRegion(const Region& region, const Brush& brush, bool deviceUnits);
  void FrameRegion(const Region& region, const Brush& brush, double w, double h, bool deviceUnits);
  void InvertRegion(const Region& region, bool deviceUnits);

  void Text(const TextRun& run);

  // A rectangle in logical units filled by the brush, the source and the destination
  // combined by a ternary raster operation; source may be empty for operations without one.
  void Blit(const double dest[4], const PixelImage* source, const double sourceRect[4],
            std::uint32_t rop);
  void GradientFill(std::span<const PointD> points, std::span<const std::uint32_t> colors16,
                    std::span<const std::uint32_t> indexes, int mode);

  // The picture's work budget is spent: nothing more will be drawn.
  bool Exhausted() const { return painter_.Exhausted(); }

  // From logical units to the picture's pixels.
  PointD ToPicture(PointD logical) const;

 private:
  cairo_matrix_t PageTransform() const;
  void FixIsotropic();
  void UpdateTransform();
  DeviceStroke StrokeOf(const Pen& pen) const;
  void Draw(const DevicePath& shape, bool fill, bool stroke);
  void AddFigureToPath(const DevicePath& figure);
  void StrokeOpenFigure(const DevicePath& figure);
  bool InPath() const { return pathOpen_; }
  void EnsurePathMove();
  using BoxFigure = std::function<void(DevicePath&, const Box&, const cairo_matrix_t&)>;
  // Charges the work of a clip made a mask, which every change of it redraws.
  void ChargeClip();
  // The clip combined with a rectangle in logical units by an RGN_ mode.
  void CombineClipRect(const Box& box, int mode);
  void DrawBoxShape(const double box[4], const BoxFigure& figure, bool fill);
  DevicePath RegionPath(const Region& region, bool deviceUnits) const;

  cairo_t* cr_;
  PlaybackSetup setup_;
  FontCache& fonts_;
  Painter painter_;
  DcState state_;
  std::vector<DcState> saved_;
  std::vector<GdiObject> objects_;
  cairo_matrix_t full_{1, 0, 0, 1, 0, 0};

  std::vector<std::uint8_t> layerMemory_[2];  // Blit's bands of source and pattern

  DevicePath path_;
  bool pathOpen_ = false;
  bool pathNeedsMove_ = true;
};
