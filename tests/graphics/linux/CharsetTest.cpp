// Metafile text of the system's character set follows the machine's ANSI code page, as GDI's
// does; a named character set keeps its own.
#include <gtest/gtest.h>

#include "platform/graphics/metafile/linux/Charset.h"
#include "platform/graphics/metafile/linux/GdiConstants.h"
#include "platform/system/linux/CodePageText.h"

namespace {

constexpr int kRussianCharset = 204;

std::u32string Decode(const char* bytes, int charSet) {
  const std::string text(bytes);
  return DecodeCharsetText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                           charSet);
}

TEST(MetafileCharset, TheSystemsCharacterSetIsTheLocalesCodePage) {
  const struct {
    const char* Locale;
    int CharSet;
    std::u32string Text;
  } cases[] = {
      {"ru_RU.UTF-8", gdi::DEFAULT_CHARSET, U"\u041f\u0440\u0438"},
      {"C", gdi::DEFAULT_CHARSET, U"\u00cf\u00f0\u00e8"},
      {"C", kRussianCharset, U"\u041f\u0440\u0438"},
      {"ru_RU.UTF-8", gdi::ANSI_CHARSET, U"\u00cf\u00f0\u00e8"},
  };
  for (const auto& c : cases) {
    UseAnsiCodePageOf(c.Locale);
    EXPECT_EQ(Decode("\xCF\xF0\xE8", c.CharSet), c.Text) << c.Locale << " " << c.CharSet;
  }
  UseAnsiCodePageOf("C");
}

}  // namespace
