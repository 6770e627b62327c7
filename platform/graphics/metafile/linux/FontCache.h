#pragma once
// Fonts for the records' logical fonts, found through fontconfig: the classic Windows faces
// by their metric-compatible substitutes, and for a character a face lacks, another face
// that has it.
#include <cairo.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/linux/CairoHandles.h"
#include "platform/graphics/metafile/linux/GdiObjects.h"

struct FontFace {
  cairo_font_face_t* face = nullptr;
  // GDI's cell: the ascent and descent above and below the baseline, per em; and the
  // average character width, per em.
  double ascent = 0.9, descent = 0.2, averageWidth = 0.5;
  // Below the baseline, per em.
  double underlinePosition = 0.1, underlineThickness = 0.05;
  bool symbolCodes = false;  // looks its characters up by the symbol fonts' codes
  std::string family;        // as the face names itself
  unsigned GlyphIndex(char32_t c) const;

  void* ftFace = nullptr;  // FT_Face
};

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The face for a logical font (the same face for a font seen before).
  const FontFace& FaceFor(const Font& font);
  // A face with the character that the font's own face lacks; nothing when none has it.
  const FontFace* FallbackFor(const Font& font, char32_t c);

 private:
  const FontFace* Load(const std::string& file, int index, bool synthesizeBold,
                       bool synthesizeItalic);
  const FontFace& Match(const std::string& family, int weight, bool italic);

  void* library_ = nullptr;  // FT_Library
  std::map<std::string, const FontFace*> byRequest_;
  std::map<std::string, FontFace> byFile_;
  std::vector<CairoFontFace> faces_;  // those of byFile_
  std::map<std::pair<std::string, char32_t>, const FontFace*> fallbacks_;
  std::map<std::string, void*> fallbackOrders_;  // FcFontSet, by family
};

// The one cache the process draws with.
FontCache& SharedFontCache();
