#include "platform/system/Text.h"

#include <algorithm>

#include "platform/system/AnsiText.h"

namespace {

// The length of the valid UTF-8 sequence starting at text[i], 0 if there is none, or -1 if
// the text ends in the middle of an otherwise valid sequence.
int Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int k = 1; k < length; ++k) {
    if (i + static_cast<std::size_t>(k) >= text.size()) return -1;
    const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// The text when it is valid UTF-8, without a character cut off at its end by a length limit;
// nothing when it holds a byte that UTF-8 does not allow. An unfinished character at the end
// counts as cut only after a complete one: "Caf\xE9" is Windows-1252 text, not UTF-8 cut short.
bool TakeValidUtf8(std::string_view text, std::string& out) {
  bool multiByteSeen = false;
  for (std::size_t i = 0; i < text.size();) {
    const int length = Utf8SequenceLength(text, i);
    if (length == 0 || (length < 0 && !multiByteSeen)) return false;
    if (length < 0) {
      out.assign(text.substr(0, i));
      return true;
    }
    multiByteSeen = multiByteSeen || length > 1;
    i += static_cast<std::size_t>(length);
  }
  out.assign(text);
  return true;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

bool IsUnicodeText(std::string_view text) {
  std::string out;
  const bool beyondAscii = std::any_of(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && TakeValidUtf8(text, out) && out.size() == text.size();
}

std::string WithoutInvalidUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const int length = Utf8SequenceLength(text, i);
    if (length <= 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    out.append(text.substr(i, static_cast<std::size_t>(length)));
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string AnsiToUtf8(std::string_view text) {
  std::string out;
  if (TakeValidUtf8(text, out)) return out;
  return AnsiBytesToUtf8(text);
}

std::string WholeAnsiToUtf8(std::string_view text) {
  std::string out;
  if (TakeValidUtf8(text, out) && out.size() == text.size()) return out;
  return AnsiBytesToUtf8(text);
}

std::string PathToUtf8(std::string_view path) {
  std::size_t start = 0;  // where the part that is not known to be UTF-8 begins
  for (std::size_t i = 0; i < path.size();) {
    const int length = Utf8SequenceLength(path, i);
    if (length <= 0)
      return std::string(path.substr(0, start)) + WholeAnsiToUtf8(path.substr(start));
    i += static_cast<std::size_t>(length);
    if (path[i - 1] == '\\' || path[i - 1] == '/') start = i;
  }
  return std::string(path);
}

std::string DesktopText(std::string_view text) {
  return AnsiToUtf8(text);
}
