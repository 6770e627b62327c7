// Text: the logical font as a face at the picture's scale, laid out from the reference
// point by the text alignment, along the escapement, with the records' own advances.
#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/metafile/Charset.h"
#include "platform/graphics/metafile/FontCache.h"
#include "platform/graphics/metafile/GdiDevice.h"

using namespace gdi;

namespace {

// Glyphs larger than this are filled as outlines rather than cached as images.
constexpr double kLargestCachedGlyph = 256;
constexpr double kLargestGlyph = 1 << 16;
// The cell height of a font that gives none, in pixels.
constexpr double kDefaultCell = 16;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

struct Vector {
  double x, y;
};

double Length(Vector v) {
  return std::hypot(v.x, v.y);
}

Vector Normal(Vector v) {
  const double length = Length(v);
  return length > 0 ? Vector{v.x / length, v.y / length} : Vector{1, 0};
}

struct PlacedGlyph {
  const FontFace* face;
  unsigned index;
  PointD at;
};

// The glyphs of one face in a row go to cairo together.
void ShowGlyphs(cairo_t* cr, const std::vector<PlacedGlyph>& glyphs, const cairo_matrix_t& size,
                bool asOutlines) {
  std::size_t start = 0;
  while (start < glyphs.size()) {
    const FontFace* face = glyphs[start].face;
    std::vector<cairo_glyph_t> run;
    std::size_t i = start;
    for (; i < glyphs.size() && glyphs[i].face == face; ++i)
      run.push_back({glyphs[i].index, glyphs[i].at.x, glyphs[i].at.y});
    cairo_set_font_face(cr, face->face);
    cairo_set_font_matrix(cr, &size);
    if (asOutlines) {
      cairo_new_path(cr);
      cairo_glyph_path(cr, run.data(), int(run.size()));
      cairo_fill(cr);
    } else {
      cairo_show_glyphs(cr, run.data(), int(run.size()));
    }
    start = i;
  }
}

}  // namespace

void GdiDevice::Text(const TextRun& run) {
  const Font& font = state_.font;
  const FontFace& primary = fonts_.FaceFor(font);
  if (!primary.face) return;

  // The font's size and the text's directions in the picture's pixels.
  const cairo_matrix_t& m = full_;
  const Vector xUnit{m.xx, m.yx}, yUnit{m.xy, m.yy};
  const double yScale = Length(yUnit), xScale = Length(xUnit);
  double emLogical;
  if (font.height < 0)
    emLogical = -double(font.height);
  else if (font.height > 0)
    emLogical = font.height / (primary.ascent + primary.descent);
  else
    emLogical = yScale > 0 ? kDefaultCell / yScale / (primary.ascent + primary.descent) : 0;
  const double em = emLogical * yScale;
  if (!(em > 0) || em > kLargestGlyph || !std::isfinite(em)) return;
  const double widthFactor =
      font.width != 0 && primary.averageWidth > 0
          ? std::clamp(std::fabs(font.width) * xScale / (primary.averageWidth * em), 0.05, 20.0)
          : 1;

  const double angle = font.escapement / 10.0 * std::numbers::pi / 180;
  Vector along, down;
  if (run.advanced && (m.xy != 0 || m.yx != 0)) {
    // The world transform turns the text with it.
    Vector a{std::cos(angle), -std::sin(angle)};
    along = Normal({m.xx * a.x + m.xy * a.y, m.yx * a.x + m.yy * a.y});
  } else {
    along = {std::cos(angle), -std::sin(angle)};
  }
  down = {-along.y, along.x};
  cairo_matrix_t size;
  cairo_matrix_init(&size, along.x * em * widthFactor, along.y * em * widthFactor, down.x * em,
                    down.y * em, 0, 0);

  // The characters as glyphs, each with the advance the records or the face give it.
  const bool symbolFont = font.charSet == SYMBOL_CHARSET;
  const bool symbolFace = Lower(font.face) == "symbol";
  std::vector<PlacedGlyph> glyphs;
  std::vector<double> advances;
  const bool glyphIndexes = (run.options & ETO_GLYPH_INDEX) != 0;
  // Glyph indexes name glyphs of the font the picture was made with; in a substitute they
  // would be other glyphs, so only the advances and the background are drawn.
  const bool ownGlyphs = !glyphIndexes || Lower(primary.family) == Lower(font.face);
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    char32_t c = run.text[i];
    if (symbolFace) c = SymbolFontCharacter(c);
    const FontFace* face = &primary;
    unsigned index = glyphIndexes ? unsigned(c) : primary.GlyphIndex(c);
    // Symbol codes mean nothing in another face, except the Symbol font's, which are
    // characters by now.
    if (!glyphIndexes && index == 0 && (!symbolFont || symbolFace) && c >= 0x20) {
      face = fonts_.FallbackFor(font, c);
      index = face ? face->GlyphIndex(c) : 0;
    }
    double advance = 0;
    if (i < run.dx.size()) {
      advance = run.dx[i] * xScale;
    } else if (face) {
      cairo_set_font_face(cr_, face->face);
      cairo_set_font_matrix(cr_, &size);
      cairo_glyph_t glyph{index, 0, 0};
      cairo_text_extents_t extents;
      cairo_glyph_extents(cr_, &glyph, 1, &extents);
      advance = Length({extents.x_advance, extents.y_advance}) + state_.textCharExtra * xScale;
    }
    advances.push_back(std::isfinite(advance) ? advance : 0);
    glyphs.push_back({face, index, {}});
  }
  double total = 0;
  for (double a : advances) total += a;

  // The reference point, by the alignment.
  const bool fromPosition = (state_.textAlign & TA_UPDATECP) != 0;
  const PointD reference = ToPicture(fromPosition ? state_.position : run.reference);
  const std::uint32_t horizontal = state_.textAlign & TA_HORZ_MASK;
  const std::uint32_t vertical = state_.textAlign & TA_VERT_MASK;
  const double shift = horizontal == TA_RIGHT ? -total : horizontal == TA_CENTER ? -total / 2 : 0;
  const double ascent = primary.ascent * em, descent = primary.descent * em;
  const double drop = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -descent : ascent;
  const PointD start{reference.x + along.x * shift + down.x * drop,
                     reference.y + along.y * shift + down.y * drop};
  if (fromPosition) {
    const double moved = horizontal == TA_RIGHT ? -total : horizontal == TA_CENTER ? 0 : total;
    cairo_matrix_t back = m;
    if (cairo_matrix_invert(&back) == CAIRO_STATUS_SUCCESS) {
      PointD end{reference.x + along.x * moved, reference.y + along.y * moved};
      cairo_matrix_transform_point(&back, &end.x, &end.y);
      state_.position = end;
    }
  }
  PointD at = start;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    glyphs[i].at = at;
    at.x += along.x * advances[i];
    at.y += along.y * advances[i];
  }

  // The cell behind the text, and the rectangle of the options.
  DcState drawing = state_;
  if (run.options & ETO_CLIPPED) {
    const PointD a = ToPicture({run.rect[0], run.rect[1]});
    const PointD b = ToPicture({run.rect[2], run.rect[3]});
    const Region box{{{a.x, a.y, b.x, b.y}}};
    drawing.clip.Combine(&box, RGN_AND, setup_.width, setup_.height);
  }
  const Brush background{BS_SOLID, state_.bkColor, 0, nullptr, false};
  if (run.options & ETO_OPAQUE) {
    DevicePath box;
    AddRectangle(box, Box{run.rect[0], run.rect[1], run.rect[2], run.rect[3]}, m);
    DcState copying = state_;
    copying.rop2 = R2_COPYPEN;
    painter_.Fill(box, true, background, copying);
  } else if (state_.bkMode == OPAQUE && total > 0) {
    DevicePath cell;
    const auto corner = [&](double a, double d) {
      return PointD{start.x + along.x * a + down.x * d, start.y + along.y * a + down.y * d};
    };
    cell.MoveTo(corner(0, -ascent));
    cell.LineTo(corner(total, -ascent));
    cell.LineTo(corner(total, descent));
    cell.LineTo(corner(0, descent));
    cell.Close();
    painter_.Fill(cell, true, background, drawing);
  }

  std::vector<PlacedGlyph> shown;
  for (const PlacedGlyph& g : glyphs)
    if (g.face && g.index != 0 && ownGlyphs) shown.push_back(g);
  const bool asOutlines = em > kLargestCachedGlyph;
  // Every glyph lies inside its cell, but for italic and swash overhangs of up to an em.
  PixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const double a : {-em, total + em})
    for (const double d : {-ascent - em, descent + em}) {
      const double x = start.x + along.x * a + down.x * d, y = start.y + along.y * a + down.y * d;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  // Glyphs cost more to draw than a fill of their cells.
  constexpr double kGlyphWeight = 3;
  if (!painter_.Charge(box, kGlyphWeight)) return;
  painter_.Paint(drawing, state_.textColor, box, [&](cairo_t* cr) {
    SetColorSource(cr, state_.textColor);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    ShowGlyphs(cr, shown, size, asOutlines);
    // Underline and strike-out run the whole advance.
    const auto line = [&](double offset, double thickness) {
      const double t = std::max(thickness, 1.0);
      cairo_new_path(cr);
      cairo_move_to(cr, start.x + down.x * (offset - t / 2), start.y + down.y * (offset - t / 2));
      cairo_rel_line_to(cr, along.x * total, along.y * total);
      cairo_rel_line_to(cr, down.x * t, down.y * t);
      cairo_rel_line_to(cr, -along.x * total, -along.y * total);
      cairo_close_path(cr);
      cairo_fill(cr);
    };
    if (font.underline) line(primary.underlinePosition * em, primary.underlineThickness * em);
    if (font.strikeOut) line(-ascent * 0.3, primary.underlineThickness * em);
  });
}
