/*
 * Turns a title into a volume label for each of three file systems. The text is converted to UTF-8
 * and split into code points, each of which is kept, replaced by a plain letter or turned into
 * "_". Cutting to length comes after that, so limits count converted characters, not the bytes of
 * the title.
 */
#include "author/VolumeLabels.h"

#include <cstdint>
#include <vector>

#include "platform/system/Text.h"

namespace {

std::vector<char32_t> CodePoints(const std::string& Utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < Utf8.size();) {
    const auto byte = static_cast<unsigned char>(Utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte: for C3 A9 it is 0x1F, leaving 3, and the
    // next byte makes that 0xE9.
    char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < Utf8.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(Utf8[i + k]) & 0x3F);
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

// Writes at most three bytes, so Point must not exceed 0xFFFF; JolietVolumeLabel replaces larger
// ones first.
void AppendUtf8(std::string& Out, char32_t Point) {
  if (Point < 0x80) {
    Out += static_cast<char>(Point);
  } else if (Point < 0x800) {
    Out += static_cast<char>(0xC0 | (Point >> 6));
    Out += static_cast<char>(0x80 | (Point & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Point >> 12));
    Out += static_cast<char>(0x80 | ((Point >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Point & 0x3F));
  }
}

// The plain letter of a Latin-1 letter with an accent, in upper case; 0 for none.
char PlainLetter(char32_t Point) {
  static const char* const kLatin1 =  // U+00C0 to U+00FF
      "AAAAAAACEEEEIIII"
      "DNOOOOO\0OUUUUYTS"
      "AAAAAAACEEEEIIII"
      "DNOOOOO\0OUUUUYTY";
  if (Point >= 'a' && Point <= 'z') return static_cast<char>(Point - 'a' + 'A');
  if ((Point >= 'A' && Point <= 'Z') || (Point >= '0' && Point <= '9'))
    return static_cast<char>(Point);
  // The two zero entries are the multiplication and division signs, which have no letter.
  if (Point >= 0xC0 && Point <= 0xFF) return kLatin1[Point - 0xC0];
  return 0;
}

// Runs of what the scheme cannot hold become one Fill; none at the ends.
std::string Squeeze(const std::string& Text, char Fill, std::size_t Longest) {
  std::string out;
  for (const char c : Text) {
    if (c == Fill && (out.empty() || out.back() == Fill)) continue;
    out += c;
  }
  // The cut can leave a Fill at the end, so the ends are trimmed after it.
  if (out.size() > Longest) out.resize(Longest);
  while (!out.empty() && out.back() == Fill) out.pop_back();
  return out;
}

}  // namespace

std::string IsoVolumeLabel(const std::string& Text) {
  std::string label;
  for (const char32_t point : CodePoints(WholeAnsiToUtf8(Text))) {
    const char plain = PlainLetter(point);
    // "Été 2024!" becomes "ETE_2024_" here and "ETE_2024" once squeezed.
    label += plain ? plain : '_';
  }
  return Squeeze(label, '_', 32);
}

std::string JolietVolumeLabel(const std::string& Text) {
  std::string label;
  std::size_t count = 0;
  for (const char32_t point : CodePoints(WholeAnsiToUtf8(Text))) {
    if (count == 16) break;
    AppendUtf8(label, point < 0x20 || (point >= 0x7F && point < 0xA0) || point > 0xFFFF ||
                              (point >= 0xD800 && point < 0xE000)
                          ? U'_'
                          : point);
    ++count;
  }
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

std::string FatVolumeLabel(const std::string& Text) {
  static const std::string kForbidden = "\"*+,./:;<=>?[\\]|";
  std::string label;
  for (const char32_t point : CodePoints(WholeAnsiToUtf8(Text))) {
    const char plain = PlainLetter(point);
    if (plain)
      label += plain;
    else if (point >= ' ' && point < 0x7F &&
             kForbidden.find(static_cast<char>(point)) == std::string::npos)
      label += static_cast<char>(point);
    else
      label += '_';
  }
  // Squeeze trims only "_" at the front, so mixed blanks and underscores go here. The check for
  // npos matters, as substr would throw on it.
  const std::size_t first = label.find_first_not_of(" _");
  // "My Photos 2024" is cut to "MY PHOTOS 2".
  std::string out = Squeeze(first == std::string::npos ? "" : label.substr(first), '_', 11);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
