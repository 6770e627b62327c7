/*
 * Turns the bytes of metafile text into UTF-32 and UTF-32 into UTF-8. DecodeCharsetText picks a
 * decoder by character set: symbol bytes pass through as their own codes, Windows-1252 uses a
 * built-in table, and the rest go through iconv. DecodeUtf16 handles text stored as 16-bit units.
 * SymbolFontCharacter is a separate step on single codes, which the decoders do not call. Input
 * that can't be decoded becomes U+FFFD instead of stopping the text.
 */
#include "platform/graphics/metafile/linux/Charset.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/graphics/metafile/linux/GdiConstants.h"
#include "platform/system/AnsiText.h"

namespace {

// The cases are Windows character set numbers and the results are names for iconv_open. A number
// not listed gets CP1252, which DecodeCharsetText then decodes without iconv.
const char* CodePage(int charSet) {
  switch (charSet) {
    case 77:
      return "MACINTOSH";
    case 128:
      return "CP932";
    case 129:
      return "CP949";
    case 130:
      return "JOHAB";
    case 134:
      return "CP936";
    case 136:
      return "CP950";
    case 161:
      return "CP1253";
    case 162:
      return "CP1254";
    case 163:
      return "CP1258";
    case 177:
      return "CP1255";
    case 178:
      return "CP1256";
    case 186:
      return "CP1257";
    case 204:
      return "CP1251";
    case 222:
      return "CP874";
    case 238:
      return "CP1250";
    case 255:
      return "CP437";
    default:
      return "CP1252";
  }
}

// Windows-1252 without iconv: the common case, and the fallback when a code page is missing.
char32_t Windows1252(std::uint8_t byte) {
  // Only bytes 0x80 to 0x9F differ from Unicode's first 256 codes, so the table covers just these:
  // 0x80 gives U+20AC, while 0xE9 stays U+00E9. Bytes with no character hold U+FFFD.
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::u32string Decode1252(std::span<const std::uint8_t> bytes) {
  std::u32string text;
  for (std::uint8_t b : bytes) text.push_back(Windows1252(b));
  return text;
}

std::u32string DecodeWithIconv(std::span<const std::uint8_t> bytes, const char* codePage) {
  iconv_t cd = iconv_open("UTF-32LE", codePage);
  if (cd == reinterpret_cast<iconv_t>(-1)) return Decode1252(bytes);
  std::u32string text;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // One character at a time, so that a byte the code page refuses costs only itself.
    char32_t out[4];
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data() + at));
    std::size_t inLeft = bytes.size() - at;
    char* outPtr = reinterpret_cast<char*>(out);
    // Room for exactly one character makes iconv stop after it, and it then returns -1 for a full
    // buffer if input is left. So outLeft == 0 has to be tested before the result, or good
    // characters would be taken for errors.
    std::size_t outLeft = sizeof(char32_t);
    const std::size_t before = inLeft;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    if (outLeft == 0) {
      text.push_back(out[0]);
      at += before - inLeft;
      continue;
    }
    if (result == std::size_t(-1)) {
      // Nothing was written, so the byte at `at` is refused or starts a character cut off by the
      // end. Skipping one byte keeps the loop moving, and the call with null pointers puts the
      // converter back in its initial state before the next try.
      text.push_back(U'\uFFFD');
      ++at;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      continue;
    }
    at += before - inLeft;
  }
  iconv_close(cd);
  return text;
}

}  // namespace

std::u32string DecodeCharsetText(std::span<const std::uint8_t> bytes, int charSet) {
  if (charSet == gdi::SYMBOL_CHARSET) return std::u32string(bytes.begin(), bytes.end());
  // The system's own character set: the ANSI code page of the user's language, as on Windows.
  if (charSet == gdi::DEFAULT_CHARSET && AnsiCodePage() != 1252)
    return DecodeWithIconv(bytes, ("CP" + std::to_string(AnsiCodePage())).c_str());
  const char* codePage = CodePage(charSet);
  if (std::strcmp(codePage, "CP1252") == 0) return Decode1252(bytes);
  return DecodeWithIconv(bytes, codePage);
}

std::u32string DecodeUtf16(std::span<const std::uint8_t> bytes) {
  std::u32string text;
  // Units are read low byte first, and an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = bytes[i] | bytes[i + 1] << 8;
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = bytes[i + 2] | bytes[i + 3] << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 skips the
        // low half, which would otherwise be decoded again as a lone surrogate.
        text.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    text.push_back(unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : unit);
  }
  return text;
}

char32_t SymbolFontCharacter(char32_t code) {
  // The Symbol font's codes from 0x20: what each stands for in Unicode (0 for none).
  static constexpr char16_t kSymbol[224] = {
      0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217,
      0x002B, 0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035,
      0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245,
      0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A,
      0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2,
      0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1,
      0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB,
      0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
      0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,      0,      0,      0,
      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
      0,      0,      0,      0,      0,      0,      0,      0x20AC, 0x03D2, 0x2032, 0x2264,
      0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192,
      0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260,
      0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297,
      0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
      0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228,
      0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211,
      0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,
      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6,
      0x23AB, 0x23AC, 0x23AD, 0};
  // Symbol fonts may also be addressed at 0xF000 to 0xF0FF, so 0xF061 and 0x61 both give U+03B1. A
  // code without an entry comes back as it was passed, still with its 0xF000.
  const char32_t plain = code >= 0xF000 && code <= 0xF0FF ? code - 0xF000 : code;
  if (plain < 0x20 || plain > 0xFF || kSymbol[plain - 0x20] == 0) return code;
  return kSymbol[plain - 0x20];
}

// The first byte's high bits tell the length, and each later byte carries 6 bits: U+20AC becomes
// E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | c >> 6));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | c >> 12));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | c >> 18));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}
