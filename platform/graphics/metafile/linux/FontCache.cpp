/*
 * Turns a logical font into a loaded font face with metrics, and finds other faces for characters
 * it lacks. A request goes through a substitute family name to a fontconfig match, whose font file
 * is opened with FreeType and wrapped for cairo. The results are kept at three levels: by request,
 * by file, and by family and character. The first and last hold plain pointers into the file
 * level, which owns the entries and drops none while the cache lives.
 */
#include "platform/graphics/metafile/linux/FontCache.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>

namespace {

// More fonts than any picture names; later names take the default face unseen, so that a
// file cannot keep fontconfig busy.
constexpr std::size_t kMostRequests = 64;
constexpr std::size_t kMostFallbacks = 4096;

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 names pass through
// intact. Taking unsigned char keeps bytes above 0x7F from turning negative.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
  });
  return s;
}

// Faces of Windows that fontconfig's own rules leave to a default of different widths.
std::string SubstituteFamily(const Font& font) {
  const std::string face = Lower(font.face);
  static const std::map<std::string, const char*> kFaces = {
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},
      {"ms shell dlg 2", "Liberation Sans"},
      {"helv", "Liberation Sans"},
      {"small fonts", "Liberation Sans"},
      {"system", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"calibri", "Carlito"},
      {"ms serif", "Liberation Serif"},
      {"tms rmn", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"times new roman", "Liberation Serif"},
      {"bookman old style", "Liberation Serif"},
      {"garamond", "Liberation Serif"},
      {"georgia", "Liberation Serif"},
      {"cambria", "Caladea"},
      {"courier", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
      {"modern", "Liberation Mono"},
      {"fixedsys", "Liberation Mono"},
      {"terminal", "Liberation Mono"},
      {"lucida console", "Liberation Mono"},
      {"symbol", "Standard Symbols PS"},
  };
  if (const auto found = kFaces.find(face); found != kFaces.end()) return found->second;
  // An unlisted name goes to fontconfig as it was written; only the table look-up uses the lowered
  // form.
  if (!face.empty()) return font.face;
  // No face: the family bits choose.
  switch (font.pitchAndFamily & 0xF0) {
    // The mask drops the low pitch bits: a value of 0x12 becomes 0x10 and gives the serif face.
    case 0x10:  // FF_ROMAN
      return "Liberation Serif";
    case 0x30:  // FF_MODERN
      return "Liberation Mono";
    default:
      return "Liberation Sans";
  }
}

// Maps a GDI weight to fontconfig's own scale. Zero or less means unspecified and counts as 400,
// and anything over 1000 is held at 1000.
int FontconfigWeight(int weight) {
  return FcWeightFromOpenType(weight <= 0 ? 400 : std::min(weight, 1000));
}

void ReleaseFtFace(void* face) {
  FT_Done_Face(static_cast<FT_Face>(face));
}

// Cairo tells user data apart by the address of the key, so its contents do not matter.
const cairo_user_data_key_t kFtFaceKey{};

}  // namespace

// Returns 0, the missing glyph, when there is no face, no usable charmap or no such character.
// Selecting a charmap changes the FreeType face itself, so each call selects the one it needs and
// relies on nothing left by the last.
unsigned FontFace::GlyphIndex(char32_t c) const {
  auto* ft = static_cast<FT_Face>(ftFace);
  if (!ft) return 0;
  // A symbol font's own codes first, where it has them, then Unicode.
  if (symbolCodes && c < 0x100 && FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL) == 0) {
    // Symbol charmaps usually place their codes in the private range from 0xF000, so 0x41 is tried
    // as 0xF041 first and then as plain 0x41.
    if (unsigned g = FT_Get_Char_Index(ft, 0xF000 + c)) return g;
    if (unsigned g = FT_Get_Char_Index(ft, c)) return g;
  }
  if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0) return 0;
  return FT_Get_Char_Index(ft, c);
}

FontCache::FontCache() {
  FT_Library library = nullptr;
  // On failure the pointer stays null, and Load then returns nothing for files it has not loaded.
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontCache::~FontCache() {
  for (auto& [family, order] : fallbackOrders_)
    if (order) FcFontSetDestroy(static_cast<FcFontSet*>(order));
  faces_.clear();  // before FreeType's library, on which the faces stand
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Opens one face of a font file, or returns the entry already made for it. The key holds the index
// and the synthesis flags, as in "a.ttf#0b", so a plain and an emboldened use of one file get
// separate FreeType faces. A failure returns null and is not remembered.
const FontFace* FontCache::Load(const std::string& file, int index, bool synthesizeBold,
                                bool synthesizeItalic) {
  const std::string key = file + "#" + std::to_string(index) + (synthesizeBold ? "b" : "") +
                          (synthesizeItalic ? "i" : "");
  if (const auto found = byFile_.find(key); found != byFile_.end()) return &found->second;
  FT_Face ft = nullptr;
  if (!library_ || FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), index, &ft) != 0)
    return nullptr;
  FontFace face;
  face.ftFace = ft;
  face.face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
  faces_.emplace_back(face.face);
  // Cairo does not own the FreeType face it is given. Attached as user data, it is closed only
  // when the last reference to the cairo face goes, which may be later than the release of the one
  // in faces_.
  cairo_font_face_set_user_data(face.face, &kFtFaceKey, ft, ReleaseFtFace);
  unsigned synthesize = 0;
  if (synthesizeBold) synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
  if (synthesizeItalic) synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
  cairo_ft_font_face_set_synthesize(face.face, synthesize);

  // Bitmap-only fonts report no units per em, so 2048 keeps the divisions below defined.
  const double em = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  // The Windows ascent and descent come first, as GDI measures its cell by them: 1854 units of
  // 2048 give about 0.905. If they add up to zero the general metrics serve, and failing those the
  // defaults of FontFace stay.
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    face.ascent = os2->usWinAscent / em;
    face.descent = os2->usWinDescent / em;
  } else if (ft->ascender - ft->descender > 0) {
    face.ascent = ft->ascender / em;
    // FreeType's descender is normally negative below the baseline, while FontFace counts
    // downwards as positive; the underline position is negated for the same reason.
    face.descent = -ft->descender / em;
  }
  if (os2 && os2->xAvgCharWidth > 0) face.averageWidth = os2->xAvgCharWidth / em;
  if (ft->underline_thickness > 0) {
    face.underlinePosition = -ft->underline_position / em;
    face.underlineThickness = ft->underline_thickness / em;
  }
  for (int i = 0; i < ft->num_charmaps; ++i)
    if (ft->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) face.symbolCodes = true;
  if (ft->family_name) face.family = ft->family_name;
  // A std::map never moves its nodes, so this address stays good as more files are loaded.
  return &byFile_.emplace(key, face).first->second;
}

// Asks fontconfig for the nearest installed face. When nothing matches or the file does not load,
// the result is a shared FontFace with a null cairo face and default metrics, so callers always
// get a valid reference.
const FontFace& FontCache::Match(const std::string& family, int weight, bool italic) {
  static const FontFace kNone{};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  const FontFace* face = nullptr;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0, matchedWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // Bold and oblique are synthesized only where the matched face lacks them: weight 700 answered
    // by a regular face is emboldened, but one answered by a bold face is left alone.
    const bool wantBold = FontconfigWeight(weight) >= FC_WEIGHT_DEMIBOLD;
    if (file)
      face =
          Load(reinterpret_cast<const char*>(file), index,
               wantBold && matchedWeight < FC_WEIGHT_DEMIBOLD, italic && slant == FC_SLANT_ROMAN);
    // The file name belongs to the match, so the pattern must outlive the call to Load.
    FcPatternDestroy(match);
  }
  return face ? *face : kNone;
}

const FontFace& FontCache::FaceFor(const Font& font) {
  const bool bold = font.weight >= 600;
  const std::string family =
      byRequest_.size() < kMostRequests ? SubstituteFamily(font) : std::string("Liberation Sans");
  // Keyed by the substitute, not the requested name: bold Arial and bold Helvetica both become
  // "liberation sans/b" and share one entry.
  const std::string key = Lower(family) + (bold ? "/b" : "/") + (font.italic ? "i" : "");
  if (const auto found = byRequest_.find(key); found != byRequest_.end()) return *found->second;
  const FontFace& face = Match(family, font.weight, font.italic);
  byRequest_.emplace(key, &face);
  return face;
}

const FontFace* FontCache::FallbackFor(const Font& font, char32_t c) {
  const std::string family =
      byRequest_.size() < kMostRequests ? SubstituteFamily(font) : std::string("Liberation Sans");
  // Weight and slant are not in the key, so all styles of a family share one fallback for a
  // character.
  const auto key = std::make_pair(Lower(family), c);
  // A stored null is an answer too: an earlier search found no face, and it is not repeated.
  if (const auto found = fallbacks_.find(key); found != fallbacks_.end()) return found->second;
  // Past the limit, pairs already known are still answered; only new ones go without a fallback.
  if (fallbacks_.size() >= kMostFallbacks) return nullptr;
  // The machine's faces in the order fontconfig prefers them for the family, asked for once
  // a family: each character a face lacks is then a look-up in their tables.
  void*& orderSlot = fallbackOrders_[key.first];
  if (!orderSlot) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // FcFalse asks for the whole list, untrimmed. The set stays in the slot until the destructor
    // frees it.
    orderSlot = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
  }
  auto* order = static_cast<FcFontSet*>(orderSlot);
  const FontFace* face = nullptr;
  for (int i = 0; order && i < order->nfont && !face; ++i) {
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // Fontconfig's character set is checked first, so files without the character are never
    // opened.
    if (FcPatternGetCharSet(order->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, c) ||
        FcPatternGetString(order->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
      continue;
    FcPatternGetInteger(order->fonts[i], FC_INDEX, 0, &index);
    face = Load(reinterpret_cast<const char*>(file), index, false, false);
    // The character set alone is not trusted: the face must yield a glyph through the same look-up
    // used elsewhere, or the search goes on to the next face.
    if (face && face->GlyphIndex(c) == 0) face = nullptr;
  }
  fallbacks_.emplace(key, face);
  return face;
}

FontCache& SharedFontCache() {
  // Kept to the end of the process: cairo's own caches may hold its faces until then.
  static FontCache* cache = new FontCache;
  return *cache;
}
