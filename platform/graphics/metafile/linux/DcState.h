#pragma once
// What a device context holds while a metafile plays: the mapping from logical units to the
// reference device, the selected objects and the drawing modes. SaveDC copies all of it.
#include <cairo.h>

#include "platform/graphics/metafile/linux/Clip.h"
#include "platform/graphics/metafile/linux/DevicePath.h"
#include "platform/graphics/metafile/linux/GdiObjects.h"

struct Mapping {
  int mode = gdi::MM_TEXT;
  double windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
  double viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
};

struct DcState {
  Mapping mapping;
  cairo_matrix_t world{1, 0, 0, 1, 0, 0};

  Pen pen;
  Brush brush;
  Font font;
  ColorRef textColor = 0;
  ColorRef bkColor = 0xFFFFFF;
  int bkMode = gdi::OPAQUE;
  int polyFillMode = gdi::ALTERNATE;
  int rop2 = gdi::R2_COPYPEN;
  std::uint32_t textAlign = 0;
  int arcDirection = gdi::AD_COUNTERCLOCKWISE;
  double miterLimit = 10;
  int textCharExtra = 0;
  PointD brushOrigin;
  PointD position;  // the current position, in logical units

  Clip clip;
};
