#include "platform/system/Profile.h"

#include <algorithm>

#include "platform/system/Text.h"
#include "platform/system/TextCase.h"
#include "platform/system/Utf16Text.h"

namespace {

// White space as the C library's isspace has it in the C locale, less the line ends, and the
// DOS end-of-file mark Ctrl-Z, which old editors left at the end of files on discs.
constexpr std::string_view kBlanks = " \t\v\f\x1A";
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view TrimProfileBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The white space goes first: blanks before a NUL stay.
std::string_view ProfileFieldText(std::string_view field) {
  const std::string_view trimmed = TrimProfileBlanks(field);
  return trimmed.substr(0, trimmed.find('\0'));
}

std::string_view ProfileValueText(std::string_view field) {
  const std::string_view value = ProfileFieldText(field);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

namespace {

// Nothing when the text is the bytes as they are.
std::optional<std::string> ConvertedProfileText(std::string_view bytes) {
  if (std::optional<std::string> text = Utf16TextAsUtf8(bytes)) return text;
  if (bytes.starts_with(kUtf8ByteOrderMark))
    return WithoutInvalidUtf8(bytes.substr(kUtf8ByteOrderMark.size()));
  return std::nullopt;
}

}  // namespace

std::string ProfileText(std::string_view bytes) {
  if (std::optional<std::string> text = ConvertedProfileText(bytes)) return std::move(*text);
  return std::string(bytes);
}

namespace {

char Folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Ordered as their capitals are, A to Z only.
bool FoldedLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
  });
}

}  // namespace

TProfile::TProfile(std::string bytes) {
  std::optional<std::string> converted = ConvertedProfileText(bytes);
  FTextIsBytes = !converted;
  FText = converted ? std::move(*converted) : std::move(bytes);
  Parse();
}

TProfile::TPart TProfile::PartOf(std::string_view text) const {
  if (text.empty()) return {};  // perhaps no part of the text at all
  return {static_cast<std::uint32_t>(text.data() - FText.data()),
          static_cast<std::uint32_t>(text.size())};
}

void TProfile::Parse() {
  // Lines before the first section line form a section without a name, ahead of any other.
  FSections.push_back({});
  std::string_view bytes = FText;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of(kLineEnds), bytes.size());
    ParseLine(TrimProfileBlanks(bytes.substr(0, end)));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  FEntries.shrink_to_fit();
  FSections.shrink_to_fit();
  for (TSection& section : FSections) SortEntries(section);
  std::stable_sort(FSections.begin(), FSections.end(),
                   [this](const TSection& a, const TSection& b) {
                     return FoldedLess(Text(a.Name), Text(b.Name));
                   });
}

// Each line adds to the last section, whose entries are the last ones: a section that occurs
// again gets entries of its own that no lookup reaches, as the first of its name is found.
void TProfile::ParseLine(std::string_view line) {
  if (line.empty() || line.front() == ';') return;
  const std::size_t close = line.rfind(']');
  if (line.front() == '[' && close != std::string_view::npos) {
    FSections.push_back({PartOf(ProfileFieldText(line.substr(1, close - 1))),
                         static_cast<std::uint32_t>(FEntries.size()), 0});
    return;
  }
  const std::size_t equals = line.find('=');
  TEntry entry;
  if (equals == std::string_view::npos) {
    entry.Key = PartOf(ProfileFieldText(line));
    entry.Value.Offset = kNoValue;
  } else {
    entry.Key = PartOf(ProfileFieldText(line.substr(0, equals)));
    entry.Value = PartOf(ProfileValueText(line.substr(equals + 1)));
  }
  FEntries.push_back(entry);
  ++FSections.back().Count;
}

// The first of duplicate keys stays ahead of the others.
void TProfile::SortEntries(TSection& section) {
  const auto first = FEntries.begin() + section.First;
  std::stable_sort(first, first + section.Count, [this](const TEntry& a, const TEntry& b) {
    return FoldedLess(Text(a.Key), Text(b.Key));
  });
}

std::optional<std::string_view> TProfile::Find(std::string_view section,
                                               std::string_view key) const {
  section = TrimProfileBlanks(section);
  key = TrimProfileBlanks(key);
  const auto foundSection = std::lower_bound(
      FSections.begin(), FSections.end(), section,
      [this](const TSection& a, std::string_view name) { return FoldedLess(Text(a.Name), name); });
  if (foundSection == FSections.end() || !SameText(Text(foundSection->Name), section))
    return std::nullopt;
  const auto first = FEntries.begin() + foundSection->First;
  const auto last = first + foundSection->Count;
  const auto foundKey = std::lower_bound(
      first, last, key,
      [this](const TEntry& a, std::string_view name) { return FoldedLess(Text(a.Key), name); });
  if (foundKey == last || !SameText(Text(foundKey->Key), key) || foundKey->Value.Offset == kNoValue)
    return std::nullopt;
  return Text(foundKey->Value);
}
