#include "platform/system/Profile.h"

#include <algorithm>

#include "platform/system/TextCase.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view TrimProfileBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view ProfileFieldText(std::string_view field) {
  return TrimProfileBlanks(field.substr(0, field.find('\0')));
}

std::string_view ProfileValueText(std::string_view field) {
  const std::string_view value = ProfileFieldText(field);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

TProfile::TProfile(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  TSection* current = nullptr;  // lines before the first section belong to none
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of(kLineEnds), bytes.size());
    ParseLine(TrimProfileBlanks(bytes.substr(0, end)), current);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
}

void TProfile::ParseLine(std::string_view line, TSection*& current) {
  if (line.empty() || line.front() == ';') return;
  if (line.front() == '[') {
    current = nullptr;
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) return;
    const auto [section, added] =
        FSections.try_emplace(UpperCase(ProfileFieldText(line.substr(1, close - 1))));
    if (added) current = &section->second;
    return;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || current == nullptr) return;
  current->try_emplace(UpperCase(ProfileFieldText(line.substr(0, equals))),
                       ProfileValueText(line.substr(equals + 1)));
}

const std::string* TProfile::Find(std::string_view section, std::string_view key) const {
  const auto foundSection = FSections.find(UpperCase(TrimProfileBlanks(section)));
  if (foundSection == FSections.end()) return nullptr;
  const auto foundKey = foundSection->second.find(UpperCase(TrimProfileBlanks(key)));
  return foundKey == foundSection->second.end() ? nullptr : &foundKey->second;
}
