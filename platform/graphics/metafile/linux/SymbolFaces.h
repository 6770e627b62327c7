#pragma once
// The faces whose codes stand for pictures rather than letters: the Symbol font and the
// Windows dingbat fonts (Wingdings, Wingdings 2, Wingdings 3, Webdings). Debian has none of
// the dingbat fonts, so their codes are drawn as the Unicode characters that show the same
// pictures, from whichever face has them.
#include <string_view>

#include "platform/graphics/metafile/linux/GdiObjects.h"

// The character a code of such a face stands for (the code 0x20 to 0xFF, or U+F020 to
// U+F0FF as the symbol fonts also take it); the code itself when it names nothing.
using FaceCodeTable = char32_t (*)(char32_t code);

// The code table of a face named (in any case, as Windows compares them); nullptr for a
// face of letters.
FaceCodeTable CodeTableFor(std::string_view face);

// The character set a font's 8-bit text is in: Windows gives a face with its own codes its
// symbol set when the font leaves the set to it.
int TextCharset(const Font& font);
