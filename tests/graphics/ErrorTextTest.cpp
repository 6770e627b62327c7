// The error boxes quote the configuration's values: both programs show them in the same words,
// whether a value is UTF-8 or ANSI text (Windows-1252 in the tests' locale on both systems).
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Exception.h"
#include "platform/system/Text.h"

namespace {

struct ErrorCase {
  const char* What;
  std::function<void()> Raise;
  std::string Shown;  // UTF-8
};

void LoadPicture(const std::string& name) {
  TPicture picture;
  picture.LoadFromFile(name);
}

TEST(ErrorTexts, QuoteValuesInTheWordsOfEitherEncoding) {
  const ErrorCase cases[] = {
      {"colour, UTF-8", [] { StringToColor("$Caf\xC3\xA9"); },
       "'$Caf\xC3\xA9' is not a valid integer value"},
      {"colour, 1252", [] { StringToColor("$Caf\xE9"); },
       "'$Caf\xC3\xA9' is not a valid integer value"},
      {"colour, Cyrillic UTF-8", [] { StringToColor("$\xD0\x9F\xD1\x80\xD0\xB8"); },
       "'$\xD0\x9F\xD1\x80\xD0\xB8' is not a valid integer value"},
      {"extension, UTF-8", [] { LoadPicture("logo.caf\xC3\xA9"); },
       "Unknown picture file extension (.caf\xC3\xA9)"},
      {"extension, 1252", [] { LoadPicture("logo.caf\xE9"); },
       "Unknown picture file extension (.caf\xC3\xA9)"},
      {"missing file, UTF-8", [] { LoadPicture("missing caf\xC3\xA9 \xE2\x80\x93.bmp"); },
       "Cannot open file missing caf\xC3\xA9 \xE2\x80\x93.bmp"},
      {"missing file, 1252", [] { LoadPicture("missing caf\xE9 \x96.bmp"); },
       "Cannot open file missing caf\xC3\xA9 \xE2\x80\x93.bmp"},
  };
  for (const ErrorCase& c : cases) {
    try {
      c.Raise();
      ADD_FAILURE() << c.What << ": no error";
    } catch (const Exception& e) {
      EXPECT_EQ(DesktopText(e.Message()), c.Shown) << c.What;
    }
  }
}

}  // namespace
