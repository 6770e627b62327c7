/*
 * Feeds small configuration files to the profile reader and compares what a lookup returns. Each
 * table row is written to disk and read through a new reader object, so decoding, line splitting,
 * search, trimming and unquoting are tested together. String rows fix how text is found and cut;
 * integer rows put a value behind one key and fix which spellings count as numbers. The last two
 * tests cover defaults.
 */
#include "platform/system/IniFile.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// No row has this text as a value, so an empty value that was found and a key that was not found
// give different results.
const std::string kDefault = "<default>";

struct ProfileCase {
  const char* What;
  std::string File;
  std::string Section;
  std::string Key;
  std::optional<std::string> Expected;  // nullopt: the default
};

// Longer than the 1023 characters a lookup returns. In quotes the value must still give 1023
// letters, so the quotes are removed before the cut.
const std::string k5000(5000, 'v');
// In one row this is a whole line without =, and the key on the line after it must still be found.
const std::string k100000(100000, 'x');

// The s suffix keeps a literal whole past its first NUL byte. A line is split at its first =
// before a NUL ends each part: Ti, NUL, x=v gives the key Ti and the value v. After a UTF-8 mark a
// byte E9 that forms no character becomes U+FFFD; without the mark it stays. In the UTF-16 row the
// bytes 1F 04 are U+041F, D0 9F in UTF-8, and the odd last byte is dropped. A section that appears
// again is not read, even for keys the first one lacks.
const ProfileCase kProfileCases[] = {
    {"plain", "[Settings]\nTitle=Welcome\n", "Settings", "Title", "Welcome"},
    {"blanks around key and value", "[Settings]\n  Title \t=  Welcome \t\n", "Settings", "Title",
     "Welcome"},
    {"blanks in the key asked", "[Settings]\nTitle=Welcome", "Settings", " Title\t", "Welcome"},
    {"blanks in the section line and asked", "[ Settings ]\nTitle=W", " Settings ", "Title", "W"},
    {"blanks inside a key stay", "[S]\nSound  Start=a", "S", "Sound Start", std::nullopt},
    {"vertical tabs and form feeds are blanks too", "[S]\nTitle=\vx\f", "S", "Title", "x"},
    {"Ctrl-Z, DOS's end of file, is a blank", "[S]\nTitle=x\x1A", "S", "Title", "x"},
    {"other control characters are no blanks", "[S]\nTitle=\x01x", "S", "Title", "\x01x"},
    {"section and key case", "[settings]\nTITLE=x", "Settings", "title", "x"},
    {"case folds A-Z only", "[S]\n\xC9T\xC9=x", "S", "\xE9t\xE9", std::nullopt},
    {"double quotes", "[S]\nTitle=\"  Hi  \"", "S", "Title", "  Hi  "},
    {"single quotes", "[S]\nTitle='Hi'", "S", "Title", "Hi"},
    {"only the outer pair", "[S]\nTitle=\"a\"b\"", "S", "Title", "a\"b"},
    {"lone opening quote stays", "[S]\nTitle=\"Hi", "S", "Title", "\"Hi"},
    {"unmatched pair stays", "[S]\nTitle=\"Hi'", "S", "Title", "\"Hi'"},
    {"a quote alone stays", "[S]\nTitle=\"", "S", "Title", "\""},
    {"empty quotes", "[S]\nTitle=\"\"", "S", "Title", ""},
    {"first duplicate key wins", "[S]\nTitle=1\ntitle=2", "S", "Title", "1"},
    {"repeated section is not merged", "[S]\nA=1\n[T]\n[s]\nA=2\nB=3", "S", "A", "1"},
    {"repeated section is not read", "[S]\nA=1\n[T]\n[s]\nA=2\nB=3", "S", "B", std::nullopt},
    {"comment line", "[S]\n;Title=x\nTitle=y", "S", "Title", "y"},
    {"indented comment line", "[S]\n \t;Title=x", "S", "Title", std::nullopt},
    {"; after a value is text", "[S]\nTitle=a ; b", "S", "Title", "a ; b"},
    {"line without = hides its key", "[S]\nTitle\nTitle=x", "S", "Title", std::nullopt},
    {"line without = after the key", "[S]\nTitle=x\nTitle", "S", "Title", "x"},
    {"the first = splits", "[S]\nA=b=c", "S", "A", "b=c"},
    {"empty value is not the default", "[S]\nTitle=", "S", "Title", ""},
    {"blank value is empty", "[S]\nTitle= \t ", "S", "Title", ""},
    {"missing key", "[S]\nTitle=x", "S", "Hint", std::nullopt},
    {"missing section", "[S]\nTitle=x", "Settings", "Title", std::nullopt},
    {"key of another section", "[S]\n[T]\nTitle=x", "S", "Title", std::nullopt},
    {"empty file", "", "S", "Title", std::nullopt},
    {"CR line ends", "[S]\rA=1\rB=2", "S", "B", "2"},
    {"CRLF line ends", "[S]\r\nA=1\r\nB=2\r\n", "S", "A", "1"},
    {"no line end at the end", "[S]\nA=1", "S", "A", "1"},
    {"NUL ends a value", "[S]\nTitle=ab\0cd"s, "S", "Title", "ab"},
    {"NUL ends a key", "[S]\nTi\0x=v"s, "S", "Ti", "v"},
    {"blanks before a NUL stay", "[S]\nTi \0x=v\nA=b \0c"s, "S", "Ti", std::nullopt},
    {"blanks before a NUL stay in a value", "[S]\nA=b \0c"s, "S", "A", "b "},
    {"NUL before the line end", "[S]\0junk\nA=1"s, "S", "A", "1"},
    {"UTF-8 byte order mark", "\xEF\xBB\xBF[S]\nA=1", "S", "A", "1"},
    {"a byte of no character after the mark", "\xEF\xBB\xBF[S]\nA=Caf\xE9 \xC3\xA9", "S", "A",
     "Caf\xEF\xBF\xBD \xC3\xA9"},
    {"ANSI text without the mark stays", "[S]\nA=Caf\xE9 \xC3\xA9", "S", "A", "Caf\xE9 \xC3\xA9"},
    {"UTF-16 of odd length", "\xFF\xFE[\0S\0]\0\n\0A\0=\0\x1F\x04\x41"s, "S", "A", "\xD0\x9F"},
    {"lines before the first section", "A=1\n[S]\n", "S", "A", std::nullopt},
    {"lines before the first section are the nameless one", "A=1\n[S]\n", "", "A", "1"},
    {"a later nameless section is a repeat", "A=1\n[]\nB=2", "", "B", std::nullopt},
    {"junk after ]", "[S] x ; y\nA=1", "S", "A", "1"},
    {"name runs to the last ]", "[a]b]\nA=1", "a]b", "A", "1"},
    {"missing ] starts no section", "[S]\nA=1\n[T\nB=2", "S", "B", "2"},
    {"missing ] section cannot be read", "[S]\nA=1\n[T\nB=2", "T", "B", std::nullopt},
    {"an empty section name repeats the nameless first section", "[]\nA=1", "", "A", std::nullopt},
    {"binary junk before a section", "\x7F\x01\xFF\0\x80\n[S]\nA=1"s, "S", "A", "1"},
    {"value cut to 1023", "[S]\nA=" + k5000, "S", "A", k5000.substr(0, 1023)},
    {"quotes go before the cut", "[S]\nA=\"" + k5000 + "\"", "S", "A", k5000.substr(0, 1023)},
    {"100000-character value", "[S]\nA=" + k100000 + "\nB=1", "S", "A", k100000.substr(0, 1023)},
    {"100000-character line without =", "[S]\n" + k100000 + "\nB=1", "S", "B", "1"},
};

TEST(IniFile, ProfileConventions) {
  const TempFolder folder;
  for (const ProfileCase& c : kProfileCases) {
    // The same name is overwritten for each row, so a reader that held on to older content would
    // answer with the row before.
    const TIniFile ini(folder.Write("discmenu.cfg", c.File));
    EXPECT_EQ(ini.ReadString(c.Section, c.Key, kDefault), c.Expected.value_or(kDefault)) << c.What;
  }
}

// Decimal values must fit in 32 bits with their sign: 2147483648 gives the default. Hexadecimal
// ones, after $ or 0x, may fill all 32 bits and are taken as two's complement, so 0xFFFFFFFF is
// -1, but they take no sign.
struct IntegerCase {
  std::string Value;
  std::int32_t Expected;
};

// Read with the default 7.
const IntegerCase kIntegerCases[] = {
    {"3", 3},
    {"+3", 3},
    {"-3", -3},
    {"$3", 3},
    {"0x3", 3},
    {"0X3", 3},
    {"0x1F", 31},
    {"$ff", 255},
    {"0xFFFFFFFF", -1},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"$000000001", 1},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"0000000000012", 12},
    {"\" 5\"", 5},
    {"\"\t5\"", 7},
    {"\"5 \"", 7},
    {"2147483648", 7},
    {"-2147483649", 7},
    {"$100000000", 7},
    {"3 px", 7},
    {"three", 7},
    {"0x", 7},
    {"-0x3", 7},
    {"00x5", 7},
    {"0x-5", 7},
    {"$", 7},
    {"+$3", 7},
    {"$-3", 7},
    {"+", 7},
    {"- 5", 7},
    {"1e3", 7},
    {"", 7},
};

TEST(IniFile, IntegerRules) {
  const TempFolder folder;
  for (const IntegerCase& c : kIntegerCases) {
    const TIniFile ini(folder.Write("discmenu.cfg", "[S]\nN=" + c.Value));
    // No row expects 7 as a number read, so 7 means that the value was refused.
    EXPECT_EQ(ini.ReadInteger("S", "N", 7), c.Expected) << c.Value;
  }
}

TEST(IniFile, MissingKeyGivesTheIntegerDefault) {
  const TempFolder folder;
  const TIniFile ini(folder.Write("discmenu.cfg", "[S]\n"));
  EXPECT_EQ(ini.ReadInteger("S", "N", -5), -5);
}

// The limit holds for the default too; with no file to read, the default is all there is to cut.
TEST(IniFile, DefaultIsCutTo1023) {
  const TIniFile ini("/nonexistent/discmenu.cfg");
  EXPECT_EQ(ini.ReadString("S", "A", std::string(2000, 'd')), std::string(1023, 'd'));
}

}  // namespace
