// The ANSI code page of the user's language, and text in it, on Linux.
#include <gtest/gtest.h>
#include <iconv.h>

#include <random>

#include "platform/system/AnsiCodePage.h"
#include "platform/system/Text.h"
#include "platform/system/linux/CodePageText.h"

namespace {

// The language alone decides most rows, and the charset after the dot does not: ru_RU.KOI8-R still
// gives 1251. Chinese needs its territory (SG 936, HK 950), and Serbian and Uzbek are decided by
// the modifier. An empty, unknown or unlisted locale expects 1252.
TEST(AnsiCodePageOfLocale, AsWineMapsTheLocale) {
  const std::pair<const char*, unsigned> cases[] = {
      {"C", 1252},
      {"POSIX", 1252},
      {"", 1252},
      {"en_US.UTF-8", 1252},
      {"de_DE@euro", 1252},
      {"ja_JP.UTF-8", 932},
      {"zh_CN.GB18030", 936},
      {"zh_SG", 936},
      {"zh_TW.UTF-8", 950},
      {"zh_HK.UTF-8", 950},
      {"ko_KR.EUC-KR", 949},
      {"th_TH", 874},
      {"pl_PL.UTF-8", 1250},
      {"cs", 1250},
      {"sr_RS@latin", 1250},
      {"sr_RS.UTF-8", 1251},
      {"ru_RU.KOI8-R", 1251},
      {"uk_UA.UTF-8", 1251},
      {"el_GR.UTF-8", 1253},
      {"tr_TR.UTF-8", 1254},
      {"uz_UZ@cyrillic", 1251},
      {"he_IL.UTF-8", 1255},
      {"ar_EG.UTF-8", 1256},
      {"fa_IR", 1256},
      {"lt_LT.UTF-8", 1257},
      {"et_EE", 1257},
      {"vi_VN.UTF-8", 1258},
      {"hi_IN.UTF-8", 1252},
      {"xx_YY.UTF-8", 1252},
  };
  for (const auto& [locale, codePage] : cases)
    EXPECT_EQ(AnsiCodePageOfLocale(locale), codePage) << locale;
}

// Bytes is text in CodePage, and Utf8 is exactly what the conversion must return for it.
struct Converted {
  unsigned CodePage;
  std::string Bytes;
  std::string Utf8;
};

TEST(CodePageToUtf8, WordsOfEachCodePageAndBytesWithoutCharacters) {
  // The literal for Įdiegti is split after \xC1 because a hex escape takes every hex digit that
  // follows, so the "d" and "e" would join it. In the later rows \xEF\xBF\xBD is U+FFFD: a lead
  // byte with nothing after it gives one, and 0x81 with the impossible second byte 0x30 gives one
  // for the pair, leaving the "x". Bytes such as 0x81 in 1252 become the control character of the
  // same number, C2 81.
  const Converted cases[] = {
      {1252, "Caf\xE9 \x96 \x80", "Café – €"},
      {1250, "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", "Zażółć gęślą jaźń"},
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {1253, "\xC5\xE3\xEA\xE1\xF4\xDC\xF3\xF4\xE1\xF3\xE7", "Εγκατάσταση"},
      {1254, "\xC7\xFDk\xFD\xFE", "Çıkış"},
      {1255, "\xE4\xFA\xF7\xF0\xE4", "התקנה"},
      {1257,
       "\xC1"
       "diegti",
       "Įdiegti"},
      {874, "\xB5\xD4\xB4\xB5\xD1\xE9\xA7", "ติดตั้ง"},
      {932, "\x93\xFA\x96\x7B\x8C\xEA \xB6\xC5", "日本語 ｶﾅ"},
      {936, "\xB0\xB2\xD7\xB0", "安装"},
      {949, "\xBC\xB3\xC4\xA1", "설치"},
      {950, "\xA6\x77\xB8\xCB", "安裝"},
      {1258, "Ca\xCCi", "Cài"},  // composed, where Windows keeps the mark apart
      // what no code page makes a character of
      {1252, "\x81\x9D", "\xC2\x81\xC2\x9D"},
      {1253, "\xAA", "\xEF\xBF\xBD"},
      {932, "A\x93", "A\xEF\xBF\xBD"},
      {932, "\x81\x30x", "\xEF\xBF\xBDx"},
      {932, "\x80", "\xC2\x80"},
      {936, "\xFF", "\xEF\xBF\xBD"},
      {12345, "Caf\xE9", "Café"},
  };
  for (const Converted& c : cases)
    EXPECT_EQ(CodePageToUtf8(c.Bytes, c.CodePage), c.Utf8) << c.CodePage << " " << c.Bytes;
}

TEST(AnsiToUtf8, UnicodeValuesStayAndOthersAreInTheLocalesCodePage) {
  // The code page set here stays in force for the calls below until the next UseAnsiCodePageOf, so
  // the order of these lines matters.
  UseAnsiCodePageOf("ru_RU.UTF-8");
  EXPECT_EQ(AnsiToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
  EXPECT_EQ(AnsiToUtf8("Привет"), "Привет");
  // 0xD0 begins a two-byte UTF-8 sequence that never ends. The value still counts as UTF-8 and
  // loses that byte, though 1251 has a letter for it.
  EXPECT_EQ(AnsiToUtf8("Caf\xC3\xA9 \xD0"), "Caf\xC3\xA9 ");  // cut after a character
  // 0xEF would begin a three-byte sequence, but 0xF0 cannot continue one, so the bytes are read as
  // 1251.
  EXPECT_EQ(WholeAnsiToUtf8("\xEF\xF0\xE8"), "при");
  UseAnsiCodePageOf("ja_JP.UTF-8");
  EXPECT_EQ(AnsiToUtf8("\x93\xFA\x96\x7B"), "日本");
  // A name after the program's folder: its 0x5C inside ソ is no separator.
  EXPECT_EQ(PathToUtf8("/Käse/\x83\x5C\\\x95\x5C.bmp"), "/Käse/ソ\\表.bmp");
  // "C" means 1252, where 0xE9 is é. Coming last, it also keeps the Japanese code page from
  // outliving this test.
  UseAnsiCodePageOf("C");
  EXPECT_EQ(AnsiToUtf8("Caf\xE9"), "Café");
}

// Configuration text in its author's code page is almost never valid UTF-8, which makes a
// value's own bytes enough to tell the two apart. Titles of one to four words of the kind discs
// have, drawn with a fixed seed, each in the code page of its language.
std::string FromUtf8(const std::string& text, unsigned codePage) {
  // iconv_open takes the target encoding first and the source second.
  const iconv_t converter = iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
  // Twice the input is always room enough, as these code pages use at most two bytes for a
  // character. For "Ñ" in 1252, two bytes of UTF-8 reserve four, one is written, room ends at 3
  // and the result is cut to 1.
  std::string out(text.size() * 2, '\0');
  char* in = const_cast<char*>(text.data());
  char* put = out.data();
  std::size_t inLeft = text.size(), room = out.size();
  const std::size_t done = iconv(converter, &in, &inLeft, &put, &room);
  iconv_close(converter);
  // A word its code page cannot hold makes iconv fail, which is reported here instead of passing
  // as a shortened title.
  EXPECT_NE(done, static_cast<std::size_t>(-1)) << text << " in " << codePage;
  out.resize(out.size() - room);
  return out;
}

bool HoldsNonAscii(const std::string& text) {
  // Where char is signed, bytes from 0x80 up are negative, so without the cast the comparison
  // would never hold.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

TEST(AnsiToUtf8, TitlesInTheirAuthorsCodePageAreNeverTakenForUtf8) {
  // A word added here must not form UTF-8 by itself in its code page. "čšťž" is E8 9A 9D 9E in
  // 1250, a whole three-byte sequence and then a stray byte, so it is not UTF-8; without the "ť"
  // it would be.
  const std::pair<unsigned, std::vector<std::string>> languages[] = {
      {1252,
       {"Café",      "édition", "Übersicht", "Größe",  "Installation", "Démarrer", "Été",  "naïve",
        "Señor",     "Ñandú",   "Ação",      "São",    "Ære",          "Øst",      "Åbne", "fünf",
        "Française", "–",       "©",         "«Menu»", "Hôtel",        "Straße"}},
      {1250,
       {"Zażółć", "gęślą", "jaźń", "Przeglądaj", "płytę", "Instalace", "Spustit", "Telepítés",
        "Kilépés", "Ieşire", "Izlaz", "čšťž", "Ľubovoľný", "Őrző"}},
      {1251,
       {"Установить", "программу", "О", "диске", "Выход", "Привет", "Інсталяція", "Изход", "Ђак",
        "Ўзбек", "Ёлка", "Щит", "Юг", "Я"}},
      {1253, {"Εγκατάσταση", "Έξοδος", "Για", "τον", "δίσκο", "Άλφα", "Ωμέγα", "ψυχή", "ΐ"}},
      {1254, {"Yükle", "Çıkış", "Şimdi", "Ğ", "İstanbul", "Öğren", "ışık"}},
      {1255, {"התקנה", "יציאה", "על", "התקליטור", "שלום"}},
      {1256, {"تثبيت", "خروج", "حول", "القرص", "مرحبا"}},
      {1257, {"Įdiegti", "Išeiti", "Uzstādīt", "Iziet", "Paigalda", "Välju", "Ž", "ų"}},
      {874, {"ติดตั้ง", "ออก", "เกี่ยวกับ", "แผ่น", "สวัสดี"}},
      {932, {"インストール", "終了", "このディスクについて", "日本語", "ｶﾅ", "説明書", "開く"}},
      {936, {"安装", "软件", "退出", "关于", "光盘", "打开", "说明"}},
      {949, {"설치", "종료", "이", "디스크", "정보", "열기", "하자"}},
      {950, {"安裝", "軟體", "結束", "關於", "光碟", "開啟", "說明"}},
  };
  // One generator serves all languages in turn, so changing one list also changes the titles drawn
  // for those after it.
  std::mt19937 random(20261219);
  for (const auto& [codePage, words] : languages) {
    int takenForUtf8 = 0;
    std::string example;
    for (int i = 0; i < 2000; ++i) {
      std::string title;
      for (int n = std::uniform_int_distribution<int>(1, 4)(random); n > 0; --n) {
        if (!title.empty()) title += ' ';
        title += words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
      }
      const std::string bytes = FromUtf8(title, codePage);
      // A value taken for UTF-8 comes back unchanged, which is how a wrong guess shows. Plain
      // ASCII titles such as "Installation" come back unchanged too and say nothing, so they are
      // skipped.
      if (!HoldsNonAscii(bytes) || WholeAnsiToUtf8(bytes) != bytes) continue;
      ++takenForUtf8;
      example = title;
    }
    EXPECT_EQ(takenForUtf8, 0) << codePage << ": " << example;
  }
  // Where the rule fails: a value made only of letters whose bytes happen to form UTF-8.
  EXPECT_EQ(WholeAnsiToUtf8(FromUtf8("čšž", 1250)), "蚞");
  // In 949 this syllable is C3 B3, which is also the UTF-8 of ó; the three letters above are E8 9A
  // 9E, the UTF-8 of U+869E.
  EXPECT_EQ(WholeAnsiToUtf8(FromUtf8("처", 949)), "ó");
}

}  // namespace
