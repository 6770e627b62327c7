#include <gtest/gtest.h>

#include "platform/system/Text.h"

namespace {

// Whole text never ends in a cut character, so an incomplete one at its end is read as
// Windows-1252 like any other byte that UTF-8 does not allow.
TEST(WholeAnsiToUtf8, KeepsOnlyCompleteUtf8) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"Tools", "Tools"},   {"Caf\xc3\xa9", "Caf\xc3\xa9"},         {"Caf\xe9", "Caf\xc3\xa9"},
      {"\xc3", "\xc3\x83"}, {"\x80 \x81", "\xe2\x82\xac \xc2\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeAnsiToUtf8(c.Text), c.Expected) << c.Text;
}

// A disc's path: the program's folder in UTF-8, whatever its language, and a name from the
// configuration in either encoding.
TEST(PathToUtf8, KeepsTheFolderAndReadsTheNameByTheRule) {
  const struct {
    const char* Path;
    const char* Expected;
  } cases[] = {
      {"C:\\K\xc3\xa4se\\\xd0\x94\\B\xc3\xa4r.bmp", "C:\\K\xc3\xa4se\\\xd0\x94\\B\xc3\xa4r.bmp"},
      {"C:\\K\xc3\xa4se\\\xd0\x94\\bilder\\B\xe4r.bmp",
       "C:\\K\xc3\xa4se\\\xd0\x94\\bilder\\B\xc3\xa4r.bmp"},
      {"/K\xc3\xa4se/caf\xe9/\xc3\xa4", "/K\xc3\xa4se/caf\xc3\xa9/\xc3\x83\xc2\xa4"},
      {"K\xc3\xa4se\\Caf\xc3", "K\xc3\xa4se\\Caf\xc3\x83"},
      {"Caf\xe9\\x", "Caf\xc3\xa9\\x"},
      {"C:\\disc\\x.bmp", "C:\\disc\\x.bmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathToUtf8(c.Path), c.Expected) << c.Path;
}

}  // namespace
