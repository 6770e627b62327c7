// Text: the logical font as a face at the picture's scale, laid out from the reference
// point by the text alignment, along the escapement, with the records' own advances.
#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/linux/CairoHandles.h"
#include "platform/graphics/metafile/linux/FontCache.h"
#include "platform/graphics/metafile/linux/GdiDevice.h"
#include "platform/graphics/metafile/linux/SymbolFaces.h"

using namespace gdi;

namespace {

// Glyphs larger than this are filled as outlines rather than cached as images.
constexpr double kLargestCachedGlyph = 256;
// FreeType refuses sizes of 2^16 pixels and more along either axis, and cairo's context is
// then in error for good, which would end the picture's drawing.
constexpr double kLargestGlyph = 1 << 15;
constexpr double kSmallestGlyph = 1.0 / 64;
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

// A run of text laid out in the picture's pixels: the face at its size, the directions of
// the baseline and of the descent, and every glyph in its place.
struct TextLayout {
  const FontFace* primary = nullptr;
  double em = 0, xScale = 0;
  Vector along{1, 0}, down{0, 1};
  cairo_matrix_t size{};
  std::vector<PlacedGlyph> glyphs;
  std::vector<double> advances;
  double total = 0;
  double ascent = 0, descent = 0;
  PointD start;

  // The point a along the baseline from the start and d below it.
  PointD At(double a, double d) const {
    return {start.x + along.x * a + down.x * d, start.y + along.y * a + down.y * d};
  }
  // Every glyph lies inside its cell, but for italic and swash overhangs of up to an em.
  PixelBox InkBox() const {
    PixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const double a : {-em, total + em})
      for (const double d : {-ascent - em, descent + em}) {
        const PointD p = At(a, d);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
      }
    return box;
  }
};

// The font's size and the text's directions in the picture's pixels; false for a size no
// text can be drawn at.
bool ScaleFont(const Font& font, const FontFace& primary, const cairo_matrix_t& m, bool advanced,
               TextLayout& t) {
  t.primary = &primary;
  const double yScale = Length({m.xy, m.yy});
  t.xScale = Length({m.xx, m.yx});
  const double cell = primary.ascent + primary.descent;
  double emLogical;
  if (font.height < 0)
    emLogical = -double(font.height);
  else if (font.height > 0)
    emLogical = font.height / cell;
  else
    emLogical = yScale > 0 ? kDefaultCell / yScale / cell : 0;
  t.em = emLogical * yScale;
  if (!(t.em > 0) || t.em > kLargestGlyph || !std::isfinite(t.em)) return false;
  const double widthFactor =
      font.width != 0 && primary.averageWidth > 0
          ? std::clamp(std::fabs(font.width) * t.xScale / (primary.averageWidth * t.em), 0.05, 20.0)
          : 1;
  const double angle = font.escapement / 10.0 * std::numbers::pi / 180;
  const Vector a{std::cos(angle), -std::sin(angle)};
  // In the advanced graphics mode the world transform turns the text with it; the text is
  // never mirrored.
  t.along = advanced && (m.xy != 0 || m.yx != 0)
                ? Normal({m.xx * a.x + m.xy * a.y, m.yx * a.x + m.yy * a.y})
                : a;
  t.down = {-t.along.y, t.along.x};
  cairo_matrix_init(&t.size, t.along.x * t.em * widthFactor, t.along.y * t.em * widthFactor,
                    t.down.x * t.em, t.down.y * t.em, 0, 0);
  t.ascent = primary.ascent * t.em;
  t.descent = primary.descent * t.em;
  // A size too small to see, too wide to draw, or not invertible draws nothing.
  const double xSize = Length({t.size.xx, t.size.yx}), ySize = Length({t.size.xy, t.size.yy});
  cairo_matrix_t inverse = t.size;
  return t.em >= kSmallestGlyph && xSize <= kLargestGlyph && ySize <= kLargestGlyph &&
         cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
}

// The characters as glyphs, each with the advance the records or the face give it.
void ChooseGlyphs(const TextRun& run, const Font& font, int charExtra, FontCache& fonts,
                  cairo_t* cr, TextLayout& t) {
  const bool symbolFont = font.charSet == SYMBOL_CHARSET;
  const bool glyphIndexes = (run.options & ETO_GLYPH_INDEX) != 0;
  // A symbol face that is on the machine draws its own codes; a substitute draws what they
  // stand for.
  const FaceCodeTable codeTable = glyphIndexes || Lower(t.primary->family) == Lower(font.face)
                                      ? nullptr
                                      : CodeTableFor(font.face);
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    char32_t c = run.text[i];
    if (codeTable) c = codeTable(c);
    const FontFace* face = t.primary;
    unsigned index = glyphIndexes ? unsigned(c) : face->GlyphIndex(c);
    // Symbol codes mean nothing in another face, except those of a face with a code table,
    // which are characters by now.
    if (!glyphIndexes && index == 0 && (!symbolFont || codeTable) && c >= 0x20) {
      face = fonts.FallbackFor(font, c);
      index = face ? face->GlyphIndex(c) : 0;
    }
    double advance = 0;
    if (i < run.dx.size()) {
      advance = run.dx[i] * t.xScale;
    } else if (face) {
      cairo_set_font_face(cr, face->face);
      cairo_set_font_matrix(cr, &t.size);
      cairo_glyph_t glyph{index, 0, 0};
      cairo_text_extents_t extents;
      cairo_glyph_extents(cr, &glyph, 1, &extents);
      advance = Length({extents.x_advance, extents.y_advance}) + charExtra * t.xScale;
    }
    t.advances.push_back(std::isfinite(advance) ? advance : 0);
    t.total += t.advances.back();
    t.glyphs.push_back({face, index, {}});
  }
}

// The start of the baseline, by the alignment of the reference point, and every glyph
// placed along it from there.
void Anchor(PointD reference, std::uint32_t align, TextLayout& t) {
  const std::uint32_t horizontal = align & TA_HORZ_MASK, vertical = align & TA_VERT_MASK;
  const double shift = horizontal == TA_RIGHT    ? -t.total
                       : horizontal == TA_CENTER ? -t.total / 2
                                                 : 0;
  const double drop = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -t.descent : t.ascent;
  t.start = reference;
  t.start = t.At(shift, drop);
  double a = 0;
  for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
    t.glyphs[i].at = t.At(a, 0);
    a += t.advances[i];
  }
}

// Underline and strike-out run the whole advance.
void PaintLines(cairo_t* cr, const Font& font, const TextLayout& t) {
  const auto line = [&](double offset, double thickness) {
    const double half = std::max(thickness, 1.0) / 2;
    cairo_new_path(cr);
    for (const PointD p : {t.At(0, offset - half), t.At(t.total, offset - half),
                           t.At(t.total, offset + half), t.At(0, offset + half)})
      cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  const FontFace& face = *t.primary;
  if (font.underline) line(face.underlinePosition * t.em, face.underlineThickness * t.em);
  if (font.strikeOut) line(-t.ascent * 0.3, face.underlineThickness * t.em);
}

// With TA_UPDATECP the text starts at the current position and moves it along: past the
// text for left alignment, to its start for right alignment, not at all when centred.
PointD PositionPast(PointD reference, std::uint32_t align, const cairo_matrix_t& toPicture,
                    PointD unchanged, const TextLayout& t) {
  const std::uint32_t horizontal = align & TA_HORZ_MASK;
  const double moved = horizontal == TA_RIGHT ? -t.total : horizontal == TA_CENTER ? 0 : t.total;
  cairo_matrix_t back = toPicture;
  if (cairo_matrix_invert(&back) != CAIRO_STATUS_SUCCESS) return unchanged;
  PointD end{reference.x + t.along.x * moved, reference.y + t.along.y * moved};
  cairo_matrix_transform_point(&back, &end.x, &end.y);
  return end;
}

// The rectangle of ETO_OPAQUE in the background colour, or in the opaque background mode the
// text's cells.
void PaintTextBackground(Painter& painter, const TextRun& run, const TextLayout& t,
                         const cairo_matrix_t& toPicture, const DcState& state,
                         const DcState& clipped) {
  const Brush background{BS_SOLID, state.bkColor, 0, nullptr, false};
  if (run.options & ETO_OPAQUE) {
    DevicePath box;
    AddRectangle(box, Box{run.rect[0], run.rect[1], run.rect[2], run.rect[3]}, toPicture);
    DcState copying = state;
    copying.rop2 = R2_COPYPEN;
    painter.Fill(box, true, background, copying);
    return;
  }
  if (state.bkMode != OPAQUE || !(t.total > 0)) return;
  DevicePath cell;
  cell.MoveTo(t.At(0, -t.ascent));
  cell.LineTo(t.At(t.total, -t.ascent));
  cell.LineTo(t.At(t.total, t.descent));
  cell.LineTo(t.At(0, t.descent));
  cell.Close();
  painter.Fill(cell, true, background, clipped);
}

}  // namespace

void GdiDevice::Text(const TextRun& run) {
  const Font& font = state_.font;
  const FontFace& primary = fonts_.FaceFor(font);
  TextLayout t;
  if (!primary.face || !ScaleFont(font, primary, full_, run.advanced, t)) return;
  ChooseGlyphs(run, font, state_.textCharExtra, fonts_, cr_, t);
  const bool fromPosition = (state_.textAlign & TA_UPDATECP) != 0;
  const PointD reference = ToPicture(fromPosition ? state_.position : run.reference);
  Anchor(reference, state_.textAlign, t);
  if (fromPosition)
    state_.position = PositionPast(reference, state_.textAlign, full_, state_.position, t);

  DcState drawing = state_;
  if (run.options & ETO_CLIPPED) {
    const PointD a = ToPicture({run.rect[0], run.rect[1]});
    const PointD b = ToPicture({run.rect[2], run.rect[3]});
    const Region box{{{a.x, a.y, b.x, b.y}}};
    drawing.clip.Combine(&box, RGN_AND, setup_.width, setup_.height);
  }
  PaintTextBackground(painter_, run, t, full_, state_, drawing);

  // Glyph indexes name glyphs of the font the picture was made with; in a substitute they
  // would be other glyphs, so only the advances and the background are drawn.
  const bool ownGlyphs =
      !(run.options & ETO_GLYPH_INDEX) || Lower(primary.family) == Lower(font.face);
  std::vector<PlacedGlyph> shown;
  for (const PlacedGlyph& g : t.glyphs)
    if (g.face && g.index != 0 && ownGlyphs) shown.push_back(g);
  // Glyphs cost more to draw than a fill of their cells.
  constexpr double kGlyphWeight = 3;
  const PixelBox box = t.InkBox();
  if (!painter_.Charge(box, kGlyphWeight)) return;
  painter_.Paint(drawing, state_.textColor, box, [&](cairo_t* cr) {
    SetColorSource(cr, state_.textColor);
    const CairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options.get());
    ShowGlyphs(cr, shown, t.size, t.em > kLargestCachedGlyph);
    PaintLines(cr, font, t);
  });
}
