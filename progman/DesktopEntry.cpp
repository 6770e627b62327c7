/*
 * Escapes text for a desktop entry in two layers. An Exec line needs both, in this order: each
 * word is quoted first, then the joined line is escaped as a value, which doubles the backslashes
 * that the quoting added. Only the value layer can refuse a text.
 */
#include "progman/DesktopEntry.h"

#include "platform/system/Text.h"

namespace {

constexpr std::string_view kExecReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// Complete UTF-8 is exactly the text that the conversion leaves unchanged.
bool IsUtf8(std::string_view text) {
  return WholeAnsiToUtf8(text) == text;
}

// C0 controls, DEL, and the C1 controls (U+0080 to U+009F, in UTF-8 0xC2 0x80..0x9F).
bool HasControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // After 0xC2, valid UTF-8 has a byte from 0x80 to 0xBF, so the upper bound is enough.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> EscapeDesktopValue(std::string_view Text) {
  if (!IsUtf8(Text) || HasControl(Text)) return std::nullopt;
  std::string value;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    // Blanks inside stay as they are: " a b " becomes "\sa b\s".
    const bool atEnd = i == 0 || i + 1 == Text.size();
    if (Text[i] == ' ' && atEnd) {
      value += "\\s";
    } else if (Text[i] == '\\') {
      value += "\\\\";
    } else {
      value += Text[i];
    }
  }
  return value;
}

std::string QuoteExecArgument(std::string_view Argument) {
  const bool quote = Argument.empty() || Argument.find_first_of(kExecReserved) != std::string::npos;
  std::string word;
  if (quote) word += '"';
  for (const char c : Argument) {
    // The word a$b becomes "a\$b" with its quotes, while 50% needs none and becomes 50%%.
    if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) word += '\\';
    if (c == '%') word += '%';
    word += c;
  }
  if (quote) word += '"';
  return word;
}
