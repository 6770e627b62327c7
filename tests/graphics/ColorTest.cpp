/*
 * Checks that StringToColor reads a dollar sign and hexadecimal digits as a 32-bit value, and
 * raises EConvertError quoting the whole text for other forms.
 */
#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

#include "platform/system/Exception.h"

namespace {

struct ColorCase {
  const char* Text;
  TColor Value;
};

// The 32 bits are taken as signed, so $8000000F gives -0x7FFFFFF1 and $FFFFFFFF gives -1. Leading
// zeros may run past eight digits.
const ColorCase kColors[] = {
    {"$000000FF", 0x0000FF}, {"$00ff0000", 0xFF0000},        {"$FF", 0xFF},
    {"$00000000", clBlack},  {"$000000000C0C0C0", clSilver}, {"$8000000F", -0x7FFFFFF1},
    {"$FFFFFFFF", -1},
};

TEST(StringToColor, ReadsDollarHexadecimal) {
  for (const ColorCase& c : kColors) EXPECT_EQ(StringToColor(c.Text), c.Value) << c.Text;
}

TEST(StringToColor, RaisesForAnythingElse) {
  for (const char* text :
       {"", "$", "FF", "0xFF", "$0xFF", "$000white", "$000clRed", "clRed", "$123456789",
        "$100000000", "$00000$FF", "$-1", "-$1", "$ 1", " $1", "$1 "}) {
    try {
      StringToColor(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

}  // namespace
