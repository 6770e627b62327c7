#include "platform/system/AnsiText.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/system/AnsiCodePage.h"
#include "platform/system/linux/CodePageText.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr unsigned kWestern = 1252;

std::optional<unsigned>& ChosenCodePage() {
  static std::optional<unsigned> codePage;
  return codePage;
}

iconv_t OpenConverter(unsigned codePage) {
  const iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
  if (converter != reinterpret_cast<iconv_t>(-1) || codePage == kWestern) return converter;
  return iconv_open("UTF-8", "CP1252");
}

// The lead bytes of the code pages of two-byte characters, as Windows gives them (CPINFO).
bool IsLeadByte(unsigned codePage, unsigned char byte) {
  if (codePage == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  if (codePage == 936 || codePage == 949 || codePage == 950) return byte >= 0x81 && byte <= 0xFE;
  return false;
}

// What Windows makes of bytes that are no character of the code page: a lead byte takes the
// byte after it along; an unassigned byte below 0xA0 that leads nothing is the C1 control
// of its value, as in Windows' tables. Anything else is the replacement character.
void AppendUnconvertible(unsigned codePage, char*& in, std::size_t& inLeft, std::string& out) {
  const auto byte = static_cast<unsigned char>(*in);
  const bool lead = IsLeadByte(codePage, byte);
  const std::size_t taken = lead && inLeft >= 2 ? 2 : 1;
  in += taken;
  inLeft -= taken;
  if (lead || byte >= 0xA0) {
    out += kReplacement;
    return;
  }
  out += static_cast<char>(0xC0 | (byte >> 6));
  out += static_cast<char>(0x80 | (byte & 0x3F));
}

// Where the C library has no converter for the code page, only ASCII is certain.
std::string AsciiOnly(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += kReplacement;
    }
  }
  return out;
}

}  // namespace

// The locale of the character type as the C library picks it, when it exists here: Wine
// falls back to the C locale's code page for one that does not.
unsigned AnsiCodePageOfEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* name = std::getenv(variable);
    if (name == nullptr || *name == '\0') continue;
    const locale_t known = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (known == static_cast<locale_t>(0)) return kWestern;
    freelocale(known);
    return AnsiCodePageOfLocale(name);
  }
  return kWestern;
}

unsigned AnsiCodePage() {
  std::optional<unsigned>& codePage = ChosenCodePage();
  if (!codePage) codePage = AnsiCodePageOfEnvironment();
  return *codePage;
}

void UseAnsiCodePageOf(std::string_view locale) {
  ChosenCodePage() = AnsiCodePageOfLocale(locale);
}

std::string CodePageToUtf8(std::string_view bytes, unsigned CodePage) {
  const iconv_t converter = OpenConverter(CodePage);
  if (converter == reinterpret_cast<iconv_t>(-1)) return AsciiOnly(bytes);
  std::string out;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[512];
  // A null input last: Vietnamese waits for a combining mark after each letter.
  for (bool flushed = false; !flushed;) {
    char* put = buffer;
    std::size_t room = sizeof buffer;
    const bool flushing = inLeft == 0;
    const std::size_t done = flushing ? iconv(converter, nullptr, nullptr, &put, &room)
                                      : iconv(converter, &in, &inLeft, &put, &room);
    out.append(buffer, static_cast<std::size_t>(put - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      flushed = flushing;
    } else if (errno != E2BIG) {  // no character of the code page, or a lead byte at the end
      AppendUnconvertible(CodePage, in, inLeft, out);
    }
  }
  iconv_close(converter);
  return out;
}

std::string AnsiBytesToUtf8(std::string_view bytes) {
  return CodePageToUtf8(bytes, AnsiCodePage());
}
