/*
 * Finds the ANSI code page for a POSIX locale name by splitting it into language, country and
 * modifier. A few languages are settled by modifier or country first; the others are looked up in
 * a table by language alone, and a language not found there gets 1252.
 */
#include "platform/system/AnsiCodePage.h"

namespace {

struct LanguageCodePage {
  std::string_view Language;
  unsigned CodePage;
};

// The languages of Windows' locales whose default ANSI code page is not 1252.
constexpr LanguageCodePage kLanguages[] = {
    {"th", 874},  {"ja", 932},   {"zh", 936},   {"ko", 949},  {"cs", 1250},  {"sk", 1250},
    {"pl", 1250}, {"hu", 1250},  {"ro", 1250},  {"hr", 1250}, {"sl", 1250},  {"sq", 1250},
    {"bs", 1250}, {"hsb", 1250}, {"dsb", 1250}, {"tk", 1250}, {"ru", 1251},  {"uk", 1251},
    {"be", 1251}, {"bg", 1251},  {"mk", 1251},  {"sr", 1251}, {"kk", 1251},  {"ky", 1251},
    {"tt", 1251}, {"mn", 1251},  {"ba", 1251},  {"tg", 1251}, {"sah", 1251}, {"el", 1253},
    {"tr", 1254}, {"az", 1254},  {"uz", 1254},  {"he", 1255}, {"ar", 1256},  {"fa", 1256},
    {"ur", 1256}, {"ug", 1256},  {"lt", 1257},  {"lv", 1257}, {"et", 1257},  {"vi", 1258},
};

constexpr unsigned kWestern = 1252;

}  // namespace

unsigned AnsiCodePageOfLocale(std::string_view locale) {
  // The modifier is taken before the name is cut at '.' or '@', which drops it: "sr_RS@latin"
  // gives "sr", "RS" and "latin".
  const std::size_t modifierAt = locale.find('@');
  const std::string_view modifier =
      modifierAt == std::string_view::npos ? std::string_view() : locale.substr(modifierAt + 1);
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t countryAt = locale.find('_');
  const std::string_view language = locale.substr(0, countryAt);
  const std::string_view country =
      countryAt == std::string_view::npos ? std::string_view() : locale.substr(countryAt + 1);
  // Serbian is written in both alphabets, Uzbek too; Chinese by country.
  if (language == "sr" && modifier == "latin") return 1250;
  if (language == "uz" && modifier == "cyrillic") return 1251;
  // Other countries, and "zh" alone, fall through to the table's 936.
  if (language == "zh" && (country == "TW" || country == "HK" || country == "MO")) return 950;
  for (const LanguageCodePage& entry : kLanguages)
    if (entry.Language == language) return entry.CodePage;
  return kWestern;
}
