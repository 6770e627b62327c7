/*
 * Compares AnsiToUtf8 with a table of byte strings, from plain ASCII to sequences that UTF-8
 * forbids; the rows expect the code page in force to be Windows-1252.
 */
#include "platform/system/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct TextCase {
  const char* What;
  std::string Bytes;
  std::string Utf8;
};

// Validity is judged for the whole string: one stray E9 turns the valid C3 A9 before it into two
// letters. A cut character at the end is dropped only where a complete multi-byte one came before
// it; C3 alone becomes a letter.
const TextCase kCases[] = {
    {"empty", "", ""},
    {"ASCII and NUL", "Disc 1\0x"s, "Disc 1\0x"s},
    {"UTF-8 stays", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\x84",
     "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\x84"},
    {"Windows-1252 letters", "Caf\xE9 \xC4", "Caf\xC3\xA9 \xC3\x84"},
    {"Windows-1252 ending in a lead byte", "Caf\xE9", "Caf\xC3\xA9"},
    {"a lead byte alone", "\xC3", "\xC3\x83"},
    {"Windows-1252 0x80 to 0x9F", "\x80\x8A\x9F", "\xE2\x82\xAC\xC5\xA0\xC5\xB8"},
    {"unassigned bytes are C1 controls", "\x81\x9D", "\xC2\x81\xC2\x9D"},
    {"no-break space", "\xA0", "\xC2\xA0"},
    {"one stray byte makes it all Windows-1252", "\xC3\xA9\xE9x", "\xC3\x83\xC2\xA9\xC3\xA9x"},
    {"a UTF-8 character cut at the end is dropped", "\xC3\xA9t\xE2\x82", "\xC3\xA9t"},
    {"overlong form", "\xC0\x80", "\xC3\x80\xE2\x82\xAC"},
    {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
};

TEST(AnsiToUtf8, Table) {
  for (const TextCase& c : kCases) EXPECT_EQ(AnsiToUtf8(c.Bytes), c.Utf8) << c.What;
}

}  // namespace
