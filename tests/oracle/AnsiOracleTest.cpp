// Text of every ANSI code page through our converter and through Wine's MultiByteToWideChar
// (CP_ACP), in a probe run under a locale of that code page: every byte 0x80-0xFF, and for
// the code pages of two-byte characters every lead byte with a sample of trail bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>

#include "platform/system/AnsiCodePage.h"
#include "platform/system/Utf16Text.h"
#include "platform/system/linux/CodePageText.h"
#include "tests/oracle/WineProbe.h"
#include "tests/oracle/probes/ProbeText.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Sets environment variables for a while, and puts back what they were.
class Environment {
 public:
  // All three variables are cleared before the new values go in, so an LC_ALL of the caller cannot
  // outrank a LANG under test. Only these three are saved, so values should name no others.
  explicit Environment(const std::map<std::string, std::string>& values) {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = getenv(name);
      // The value is copied before unsetenv, since getenv's pointer need not stay valid after it.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Turns one answer line of the probe into UTF-8. The line has one leading character, hence the
// start at 1, and then four hex digits for each UTF-16 unit. The units are rebuilt low byte first
// behind a little-endian byte order mark: 20AC becomes the bytes AC 20.
std::string Utf16HexAsUtf8(const std::string& hex) {
  std::string bytes = "\xFF\xFE";
  for (std::size_t i = 1; i + 3 < hex.size(); i += 4) {
    const int unit = std::stoi(hex.substr(i, 4), nullptr, 16);
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return *Utf16TextAsUtf8(bytes);
}

bool TwoByteCodePage(unsigned codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// Gives 128 single bytes for every code page. The two-byte ones add 126 lead bytes with 13 texts
// each, 1766 texts in all. Answers are matched to texts by index, so the order must be the same on
// both sides.
std::vector<std::string> Texts(unsigned codePage) {
  std::vector<std::string> texts;
  for (int byte = 0x80; byte <= 0xFF; ++byte) texts.push_back(std::string(1, char(byte)));
  if (!TwoByteCodePage(codePage)) return texts;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (const int trail : {0x30, 0x40, 0x5C, 0x7E, 0x7F, 0x80, 0x9F, 0xA1, 0xDF, 0xE0, 0xFE, 0xFF})
      texts.push_back(std::string{char(lead), char(trail)});
    texts.push_back(std::string{'A', char(lead)});  // a lead byte at the end
  }
  return texts;
}

struct Answers {
  unsigned CodePage = 0;
  std::vector<std::string> Texts;  // UTF-8
};

Answers AskWine(const std::map<std::string, std::string>& environment,
                const std::vector<std::string>& texts) {
  TempFolder folder;
  const std::string in = folder.Path("texts.txt"), out = folder.Path("answers.txt");
  {
    // The inner block closes the file, so its text is written out before the probe reads it.
    std::ofstream file(in);
    for (const std::string& text : texts) file << ToHex(text.data(), text.size()) << "\n";
  }
  // Lives until the function returns, so the probe runs under these variables and the caller gets
  // its own back afterwards.
  const Environment set(environment);
  const WineRun run = RunWineProbe(WineProbePath("ansi_probe"), {in, out});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  Answers answers;
  const std::vector<std::string> lines = ReadLines(out);
  // Without any output the code page stays 0 and the list empty, which the callers' comparisons
  // then report.
  if (lines.empty()) return answers;
  // The first line is the code page in decimal; each further line answers one text.
  answers.CodePage = static_cast<unsigned>(std::stoul(lines[0]));
  for (std::size_t i = 1; i < lines.size(); ++i) answers.Texts.push_back(Utf16HexAsUtf8(lines[i]));
  return answers;
}

std::string Hex(const std::string& text) {
  return ToHex(text.data(), text.size()).substr(1);
}

// Replaces every occurrence. The search goes on behind the inserted text, so a replacement that
// contains the searched text is not replaced again.
std::string Replaced(std::string text, std::string_view what, std::string_view by) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
  return text;
}

// Private use characters, U+E000 to U+F8FF, as our replacement character.
std::string PrivateUseReplaced(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // In UTF-8, U+E000 to U+EFFF start with EE, and U+F000 to U+F8FF with EF and a second byte of
    // 80 to A3. U+FFFD is EF BF BD and so passes through unchanged. The two extra steps and the
    // loop's own skip the whole three-byte character.
    if (lead == 0xEE ||
        (lead == 0xEF && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA4)) {
      out += kReplacement;
      i += 2;
      continue;
    }
    out += utf8[i];
  }
  return out;
}

// Why our text differs from Wine's, or the empty text where nothing explains it.
std::string ExplainDifference(unsigned codePage, const std::string& text, const std::string& ours,
                              const std::string& wine) {
  const std::string_view windowsDefault = codePage == 932 ? "\xE3\x83\xBB" : "?";
  if (Replaced(ours, kReplacement, windowsDefault) == wine)
    return "no character of the code page: Windows' default character, our U+FFFD";
  if (PrivateUseReplaced(wine) == ours)
    return "a byte or pair the code page leaves unassigned: Wine's private use character, our "
           "U+FFFD";
  if (Replaced(ours, kReplacement, windowsDefault) ==
      Replaced(PrivateUseReplaced(wine), kReplacement, windowsDefault))
    return "an unassigned byte and no character: both of the above";
  if (codePage == 1255 && text == "\xCA" && wine == "\xD6\xBA")
    return "Hebrew holam haser for vav, which the C library's table lacks";
  // The empty text makes the calling test fail for this text.
  return {};
}

class AnsiOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (WineProbePath("ansi_probe").empty()) GTEST_SKIP() << "no Windows build";
  }
};

// The locale of each code page that the install script generates.
const std::pair<const char*, unsigned> kLocales[] = {
    {"en_US.UTF-8", 1252}, {"ja_JP.UTF-8", 932},  {"zh_CN.UTF-8", 936},  {"ko_KR.UTF-8", 949},
    {"zh_TW.UTF-8", 950},  {"th_TH.UTF-8", 874},  {"pl_PL.UTF-8", 1250}, {"ru_RU.UTF-8", 1251},
    {"el_GR.UTF-8", 1253}, {"tr_TR.UTF-8", 1254}, {"he_IL.UTF-8", 1255}, {"ar_EG.UTF-8", 1256},
    {"lt_LT.UTF-8", 1257}, {"vi_VN.UTF-8", 1258},
};

TEST_F(AnsiOracle, EveryByteOfEveryCodePageReadsAsWindowsReadsIt) {
  for (const auto& [locale, codePage] : kLocales) {
    // Checks our own table of locales first; the texts below are converted with the expected code
    // page, so a wrong entry here does not disturb them.
    EXPECT_EQ(AnsiCodePageOfLocale(locale), codePage) << locale;
    const std::vector<std::string> texts = Texts(codePage);
    const Answers wine = AskWine({{"LANG", locale}}, texts);
    EXPECT_EQ(wine.CodePage, codePage) << locale;
    // Stops the test on a mismatch, since the loop below reads both lists with one index.
    ASSERT_EQ(wine.Texts.size(), texts.size()) << locale;
    std::map<std::string, int> differences;
    std::size_t same = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string ours = CodePageToUtf8(texts[i], codePage);
      if (ours == wine.Texts[i]) {
        ++same;
        continue;
      }
      // An explained difference is only counted for the summary; an unexplained one fails the
      // test, but the loop goes on and shows the others too.
      const std::string why = ExplainDifference(codePage, texts[i], ours, wine.Texts[i]);
      EXPECT_FALSE(why.empty()) << codePage << ": " << Hex(texts[i]) << " ours " << Hex(ours)
                                << ", Wine's " << Hex(wine.Texts[i]);
      ++differences[why];
    }
    std::printf("%u: %zu texts, the same in %zu\n", codePage, texts.size(), same);
    for (const auto& [why, count] : differences) std::printf("  %6d  %s\n", count, why.c_str());
  }
}

// Which variable names the locale, and what a locale that does not exist here gives.
TEST_F(AnsiOracle, TheLocaleOfTheEnvironmentChoosesTheCodePage) {
  const std::map<std::string, std::string> environments[] = {
      {},
      {{"LANG", "ru_RU.UTF-8"}},
      {{"LANG", "C"}},
      {{"LC_CTYPE", "el_GR.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
      {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_CTYPE", "el_GR.UTF-8"}},
      {{"LANG", "xx_YY.UTF-8"}},
      {{"LANG", "ru_RU.ISO-8859-5"}},
  };
  for (const auto& environment : environments) {
    // An empty list of texts is enough, as the probe's first line carries the code page. AskWine
    // has restored the environment by the time it returns, so the same variables are set once more
    // for our side.
    const unsigned wine = AskWine(environment, {}).CodePage;
    const Environment set(environment);
    EXPECT_EQ(AnsiCodePageOfEnvironment(), wine) << ::testing::PrintToString(environment);
  }
}

}  // namespace
