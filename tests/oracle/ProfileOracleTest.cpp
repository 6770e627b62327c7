// Profile lookups through TIniFile and through Wine's GetPrivateProfileStringA and
// GetPrivateProfileIntA, on a table of files that shows the rules and on files from a
// generator with a fixed seed: one run of the probe answers every lookup.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/system/IniFile.h"
#include "tests/oracle/ProfileDifferences.h"
#include "tests/oracle/WineProbe.h"
#include "tests/oracle/probes/ProbeText.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// Angle brackets occur in none of the table's values or the generator's pieces, so this text can
// only mean that no key was found; CompareAll relies on that when it tells
// ExplainIntegerDifference whether the key was present.
const std::string kDefault = "<default>";
constexpr int kIntDefault = -7;

// File is a Linux path, turned into a Windows one only when the probe's list is written. Section
// and Key are kept as asked, with their blanks, NULs and case.
struct Lookup {
  std::string File, Section, Key;
};

// Contents is a std::string because some files hold NUL bytes; their literals need the s suffix,
// or the text would end at the first NUL.
struct FileCase {
  const char* What;
  std::string Contents;
  std::vector<std::pair<std::string, std::string>> Lookups;  // section, key
};

// Longer than the 1023 characters a value is cut to; the table also takes its first 1023 and 1024
// characters to try both sides of the limit.
const std::string k1100(1100, 'v');

// Latin-1 text as UTF-16 with its byte order mark.
std::string Utf16(const std::string& latin1, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : latin1) {
    // Latin-1 codes equal the first 256 Unicode code points, so the high byte is 0 for each
    // character: "\xE9" becomes E9 00 in little-endian order and 00 E9 in big-endian.
    const char high = 0, low = c;
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Some literals are split in two because a hexadecimal escape takes in every hexadecimal digit
// after it: "\x1A" directly followed by "C=z" would read the C as part of the escape.
const FileCase kFileCases[] = {
    {"plain", "[Settings]\nTitle=Welcome\n", {{"Settings", "Title"}, {"Settings", "Hint"}}},
    {"blanks around names and values",
     "[ Settings\t]\n  Title \t=  Welcome \t\n\tSound  Start = a \n",
     {{"Settings", "Title"},
      {" Settings ", "\tTitle "},
      {"Settings", "Sound Start"},
      {"Settings", "Sound  Start"}}},
    {"control characters and no-break spaces",
     "[S]\nA=\x1Ax\x1A\nB=\xA0y\xA0\n\x1A"
     "C=z\n",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}}},
    {"other white space",
     "[S]\nA=\vx\nB=\fy\x0B\n\x0B"
     "C=z\n",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}}},
    {"case",
     "[settings]\nTITLE=x\n\xC9T\xC9=y\n",
     {{"Settings", "title"}, {"SETTINGS", "\xE9t\xE9"}, {"settings", "\xC9T\xC9"}}},
    {"quotes",
     "[S]\nA=\"  Hi  \"\nB='Hi'\nC=\"a\"b\"\nD=\"Hi\nE=\"Hi'\nF=\"\nG=\"\"\nH= \" x \" \nI='\n",
     {{"S", "A"},
      {"S", "B"},
      {"S", "C"},
      {"S", "D"},
      {"S", "E"},
      {"S", "F"},
      {"S", "G"},
      {"S", "H"},
      {"S", "I"}}},
    {"repeated keys and sections",
     "[S]\nA=1\nB=\n[T]\nX=0\n[s]\nA=2\nB=3\nC=4\n[S]\nD=5\na=6\n",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}, {"T", "X"}}},
    {"comments",
     "[S]\n;A=x\n \t;B=y\nC=a ; b\n;[T]\nD=;\n[T];x\nE=1\n",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}, {"T", "E"}}},
    {"lines without =", "[S]\nA\nA=x\nB=c=d\n=e\n", {{"S", "A"}, {"S", "B"}, {"S", ""}}},
    {"empty and blank values", "[S]\nA=\nB= \t \n", {{"S", "A"}, {"S", "B"}}},
    {"missing things", "[S]\nA=x\n[T]\n", {{"S", "B"}, {"U", "A"}, {"T", "A"}}},
    {"empty file", "", {{"S", "A"}}},
    {"line ends",
     "[S]\rA=1\rB=2\r\nC=3\n\rD=4\n\nE=5\r\r",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}, {"S", "E"}}},
    {"NUL bytes",
     "[S]\nA=ab\0cd\nB\0x=v\nC=1\0\nD=2\n"s,
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}}},
    {"NUL in a section line",
     "[S\0T]\nA=1\n[U]\0junk\nB=2\n"s,
     {{"S", "A"}, {"S\0T"s, "A"}, {"U", "B"}}},
    {"UTF-16",
     Utf16("[S]\r\nA=1\r\nB= x y \r\n[T]\nC=caf\xE9\n", false),
     {{"S", "A"}, {"S", "B"}, {"T", "C"}, {"T", "D"}}},
    {"UTF-16 big-endian", Utf16("[S]\r\nA=1\r\nB= x y \r\n", true), {{"S", "A"}, {"S", "B"}}},
    {"UTF-16 of odd length", Utf16("[S]\r\nA=1\r\n", false) + "x", {{"S", "A"}}},
    {"a UTF-16 mark alone", "\xFF\xFE", {{"S", "A"}}},
    {"UTF-8 byte order mark", "\xEF\xBB\xBF[S]\nA=1\n", {{"S", "A"}}},
    {"byte order mark before a key",
     "\xEF\xBB\xBF"
     "A=1\n[S]\nB=2\n",
     {{"S", "B"}}},
    {"lines before the first section", "A=1\n[S]\nB=2\n", {{"", "A"}, {"S", "A"}, {"S", "B"}}},
    {"section names",
     "[S] x ; y\nA=1\n[a]b]\nB=2\n[]\nC=3\n[ ]\nD=4\n",
     {{"S", "A"}, {"a]b", "B"}, {"a", "B"}, {"", "C"}, {"", "D"}}},
    {"nameless section first", "[]\nA=1\n", {{"", "A"}, {" ", "A"}}},
    {"BOM and nameless section", "\xEF\xBB\xBF[]\nA=1\n", {{"", "A"}}},
    {"[ without ]",
     "[S]\nA=1\n[T\nB=2\n[U]\nC=3\n",
     {{"S", "A"}, {"S", "B"}, {"T", "B"}, {"U", "C"}}},
    {"indented section", "  [S]\nA=1\n\t[T]\nB=2\n", {{"S", "A"}, {"T", "B"}}},
    {"high bytes",
     "[S\xE9]\nA=caf\xE9\nB=\x80\x81\x8D\x9F\xA0\xFF\n",
     {{"S\xE9", "A"}, {"S\xE9", "B"}}},
    {"1023-character cut",
     "[S]\nA=" + k1100 + "\nB=\"" + k1100 + "\"\nC=" + k1100.substr(0, 1023) +
         "\nD=" + k1100.substr(0, 1024) + "\n",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}}},
    {"long key", "[S]\n" + k1100 + "=x\n", {{"S", k1100}}},
    {"integers",
     "[S]\nA=3\nB=+3\nC=-3\nD=$3\nE=0x1F\nF=0X1f\nG=$ff\nH=0xFFFFFFFF\nI=2147483647\n"
     "J=-2147483648\nK=2147483648\nL=-2147483649\nM=0000000000012\nN=\" 5\"\nO=5 \nP=12abc\n"
     "Q=abc\nR=\nS=  -0\nT=1e3\nU=0x\nV=$\nW=- 1\nX=4294967297\nY=0b101\nZ=0o17\n",
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}, {"S", "E"}, {"S", "F"},      {"S", "G"},
      {"S", "H"}, {"S", "I"}, {"S", "J"}, {"S", "K"}, {"S", "L"}, {"S", "M"},      {"S", "N"},
      {"S", "O"}, {"S", "P"}, {"S", "Q"}, {"S", "R"}, {"S", "S"}, {"S", "T"},      {"S", "U"},
      {"S", "V"}, {"S", "W"}, {"S", "X"}, {"S", "Y"}, {"S", "Z"}, {"S", "missing"}}},
};

// Files of the pieces the rules turn on, put together at random.
class ProfileGenerator {
 public:
  // The engine gives the same numbers for the same seed, so a failing file comes back when the
  // same build runs again.
  explicit ProfileGenerator(std::uint32_t seed) : random_(seed) {}

  // The NUL and the cut are applied before the text is widened, so in a UTF-16 file they fall on
  // whole characters, and a UTF-8 mark at the start becomes three ordinary characters behind the
  // UTF-16 one.
  std::string File() {
    std::string file = Chance(10) ? "\xEF\xBB\xBF" : "";
    const int lines = Below(12);
    for (int i = 0; i < lines; ++i) file += Line() + Pick(kLineEnds);
    // The + 1 lets the NUL also land at the very end, and keeps Below from dividing by zero when
    // the file is empty.
    if (Chance(10)) file.insert(Below(static_cast<int>(file.size()) + 1), 1, '\0');
    // The cut can fall anywhere: inside a name, between "\r" and "\n", or within the byte order
    // mark.
    if (Chance(10)) file.resize(Below(static_cast<int>(file.size()) + 1));
    if (Chance(5)) return Utf16(file, Chance(50));
    return file;
  }
  // Both the files and the lookups draw their names here and from Key, so many lookups hit a
  // section or key that is there, though spelled with other blanks and case.
  std::string Section() { return Blanks() + Spelled(Pick(kSections)) + Blanks(); }
  std::string Key() { return Blanks() + Spelled(Pick(kKeys)) + Blanks(); }

 private:
  static inline const std::vector<std::string> kSections = {"S", "Settings", "a b", "x", ""};
  static inline const std::vector<std::string> kKeys = {"K", "Title", "a b", "1", "", "\xE9"};
  static inline const std::vector<std::string> kLineEnds = {"\n", "\r\n", "\r", "\n\r", "\n\n"};
  // The empty text stands twice among eight entries, so a quarter of the picks add no blanks.
  static inline const std::vector<std::string> kBlanks = {"",   "",    " ",    "\t",
                                                          "  ", " \t", "\x1A", "\f"};
  // Pieces join into the texts number reading turns on: "0x" and "F" make "0xF", "-" and "23" make
  // "-23", and "2147483647" followed by "1" leaves the 32-bit range. The run of 1030 characters
  // goes past the cut at 1023.
  static inline const std::vector<std::string> kValuePieces = {"1",          "23",
                                                               "-",          "+",
                                                               "$",          "0x",
                                                               "0X",         "F",
                                                               " ",          "\t",
                                                               "\"",         "'",
                                                               "abc",        ";",
                                                               "=",          "[",
                                                               "]",          "\xE9",
                                                               "\xC9",       "4294967296",
                                                               "2147483647", std::string(1030, 'v'),
                                                               "\v",         "\xA0"};

  // Gives 0 to n - 1; n must be above zero, since it is the divisor.
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  const std::string& Pick(const std::vector<std::string>& from) { return from[Below(from.size())]; }
  std::string Blanks() { return Pick(kBlanks); }
  // Gives each letter an even chance of changing case, so "Title" may come out as "tItLE", to try
  // that names match whatever their case.
  std::string Spelled(std::string name) {
    for (char& c : name)
      if (Chance(50))
        c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                          : std::tolower(c));
    return name;
  }
  std::string Value() {
    std::string value;
    for (int n = Below(5); n > 0; --n) value += Pick(kValuePieces);
    return value;
  }
  std::string Line() {
    // Of eight equal chances, two give a section line, one a comment, one a bare value and four a
    // key with its value. A bare value can still hold "=" or "[" and so turn into a key or section
    // line.
    switch (Below(8)) {
      case 0:
      case 1: {
        // Three of the seven endings close the section properly; the others leave out the bracket,
        // double it or put text after it.
        const char* ends[] = {"]", "]", "]", "", "] x", "]]", "];c"};
        return Blanks() + "[" + Section() + ends[Below(7)];
      }
      case 2:
        return Blanks() + ";" + Key() + "=" + Value();
      case 3:
        return Value();
      default:
        return Key() + "=" + Blanks() + Value() + Blanks();
    }
  }

  // All choices draw from this one engine, so adding or removing a single draw changes everything
  // generated after it.
  std::mt19937 random_;
};

// Tests queue lookups with AddFile and Ask, then call CompareAll once at the end, so that Wine
// starts once for thousands of lookups.
class ProfileOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    probe_ = WineProbePath("profile_probe");
    if (probe_.empty()) GTEST_SKIP() << "no Windows build or no Wine";
  }

  // The running number gives each file a name of its own. The files must stay unchanged until
  // CompareAll, which is when both readers open them.
  std::string AddFile(const std::string& contents) {
    return folder_.Write(std::to_string(files_++) + ".ini", contents);
  }
  void Ask(const std::string& file, const std::string& section, const std::string& key) {
    lookups_.push_back({file, section, key});
  }
  // Every lookup through both; the failures name the file's contents.
  void CompareAll() {
    // One line for each lookup: section "S" with an empty key goes out as the path, then "x53",
    // "x", the default in hexadecimal and -7.
    std::ofstream list(folder_.Path("lookups.txt"), std::ios::binary);
    for (const Lookup& lookup : lookups_)
      list << WindowsPathOf(lookup.File) << ' '
           << ToHex(lookup.Section.data(), lookup.Section.size()) << ' '
           << ToHex(lookup.Key.data(), lookup.Key.size()) << ' '
           << ToHex(kDefault.data(), kDefault.size()) << ' ' << kIntDefault << '\n';
    // Closing writes out what is still buffered; the probe could otherwise read a list without its
    // last lines.
    list.close();
    const WineRun run =
        RunWineProbe(probe_, {folder_.Path("lookups.txt"), folder_.Path("answers.txt")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    const std::vector<std::string> answers = ReadLines(folder_.Path("answers.txt"));
    // Answers carry no names and are matched to lookups by position alone, so with a line too few
    // or too many the comparisons below would pair the wrong ones.
    ASSERT_EQ(answers.size(), lookups_.size());
    std::size_t sameText = 0, sameNumber = 0;
    IntegerDifferences differences, textDifferences;
    for (std::size_t i = 0; i < lookups_.size(); ++i) {
      const Lookup& lookup = lookups_[i];
      std::istringstream fields(answers[i]);
      std::size_t count = 0;
      std::string hex;
      int number = 0;
      fields >> count >> hex >> number;
      const std::string wine = FromHex(hex);
      const TIniFile ini(lookup.File);
      const std::string ours = ini.ReadString(lookup.Section, lookup.Key, kDefault);
      const std::int32_t ourNumber = ini.ReadInteger(lookup.Section, lookup.Key, kIntDefault);
      if (ours == wine) {
        ++sameText;
      } else {
        // The reason for a text difference can lie in the file's encoding, so the whole contents
        // are handed over along with the names.
        const std::string why =
            ExplainTextDifference(Contents(lookup.File), lookup.Section, lookup.Key);
        EXPECT_FALSE(why.empty()) << Describe(lookup) << "\nours \"" << ours << "\", Wine's \""
                                  << wine << "\"";
        ++textDifferences[why];
        // The number is read from the text, so where the texts differ a comparison of the numbers
        // would say nothing more.
        continue;
      }
      if (ourNumber == number) {
        ++sameNumber;
        continue;
      }
      // The class library reads a number from the text; GetPrivateProfileIntA reads its own way.
      const std::string why = ExplainIntegerDifference(wine, wine != kDefault, ourNumber, number);
      // An expectation rather than an assertion, so one unexplained answer does not hide those
      // after it.
      EXPECT_FALSE(why.empty()) << Describe(lookup) << "\nours " << ourNumber << ", Wine's "
                                << number << " for the text \"" << wine << "\"";
      ++differences[why];
    }
    // The second count covers only lookups whose texts agree: with 100 lookups and 4 different
    // texts, 96 are the same in text, and those 96 split into equal numbers and the integer
    // differences listed last.
    std::printf("%zu lookups: text the same in %zu, number the same in %zu\n", lookups_.size(),
                sameText, sameNumber);
    for (const auto& [why, count] : textDifferences)
      std::printf("  %6zu  %s\n", count, why.c_str());
    for (const auto& [why, count] : differences) std::printf("  %6zu  %s\n", count, why.c_str());
  }

 protected:
  TempFolder folder_;

 private:
  // A file that cannot be opened gives the empty text, which is what the explanation sees for the
  // missing file in the table test.
  static std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  // PrintToString escapes control characters, so NULs and line ends show in the message. It runs
  // only for a failed expectation.
  static std::string Describe(const Lookup& lookup) {
    return ::testing::PrintToString("[" + lookup.Section + "] " + lookup.Key) + " in the file\n" +
           ::testing::PrintToString(Contents(lookup.File));
  }

  std::string probe_;
  int files_ = 0;
  std::vector<Lookup> lookups_;
};

TEST_F(ProfileOracle, TableOfRulesAnswersAsWindows) {
  for (const FileCase& file : kFileCases) {
    const std::string name = AddFile(file.Contents);
    for (const auto& [section, key] : file.Lookups) Ask(name, section, key);
  }
  // Nothing writes missing.ini, and folder.ini is a folder, so these two ask about paths that hold
  // no readable file.
  Ask(folder_.Path("missing.ini"), "S", "A");
  Ask(folder_.MakeFolder("folder.ini"), "S", "A");
  CompareAll();
}

TEST_F(ProfileOracle, GeneratedFilesAnswerAsWindows) {
  ProfileGenerator generator(20261218);
  // 3000 files with 5 lookups each make 15000 questions for a single run of the probe.
  for (int i = 0; i < 3000; ++i) {
    const std::string name = AddFile(generator.File());
    for (int j = 0; j < 5; ++j) Ask(name, generator.Section(), generator.Key());
  }
  CompareAll();
}

}  // namespace
