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

std::string ProfileText(std::string_view bytes) {
  if (std::optional<std::string> text = Utf16TextAsUtf8(bytes)) return std::move(*text);
  if (bytes.starts_with(kUtf8ByteOrderMark))
    return WithoutInvalidUtf8(bytes.substr(kUtf8ByteOrderMark.size()));
  return std::string(bytes);
}

TProfile::TProfile(std::string_view bytes) {
  Parse(ProfileText(bytes));
}

void TProfile::Parse(std::string_view bytes) {
  // Lines before the first section line form a section without a name, ahead of any other.
  TSection* current = &FSections[""];
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of(kLineEnds), bytes.size());
    ParseLine(TrimProfileBlanks(bytes.substr(0, end)), current);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
}

void TProfile::ParseLine(std::string_view line, TSection*& current) {
  if (line.empty() || line.front() == ';') return;
  const std::size_t close = line.rfind(']');
  if (line.front() == '[' && close != std::string_view::npos) {
    const auto [section, added] =
        FSections.try_emplace(UpperCase(ProfileFieldText(line.substr(1, close - 1))));
    current = added ? &section->second : nullptr;
    return;
  }
  if (current == nullptr) return;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    current->try_emplace(UpperCase(ProfileFieldText(line)), std::nullopt);
    return;
  }
  current->try_emplace(UpperCase(ProfileFieldText(line.substr(0, equals))),
                       std::string(ProfileValueText(line.substr(equals + 1))));
}

const std::string* TProfile::Find(std::string_view section, std::string_view key) const {
  const auto foundSection = FSections.find(UpperCase(TrimProfileBlanks(section)));
  if (foundSection == FSections.end()) return nullptr;
  const auto foundKey = foundSection->second.find(UpperCase(TrimProfileBlanks(key)));
  if (foundKey == foundSection->second.end() || !foundKey->second) return nullptr;
  return &*foundKey->second;
}
