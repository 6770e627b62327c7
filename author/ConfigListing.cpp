/*
 * Lists the sections and keys of a configuration text in file order, repeats included, with the
 * line each stands on. List cuts the text into lines and hands each to AddSection or AddKey,
 * skipping blank lines and those starting with ';'. Two maps hold the index of the first entry of
 * each upper-cased name; they mark later repeats and serve the lookups, which therefore ignore
 * case and return the first entry.
 */
#include "author/ConfigListing.h"

#include <algorithm>

#include "platform/system/Profile.h"
#include "platform/system/TextCase.h"

TConfigListing::TConfigListing(std::string_view bytes) {
  List(ProfileText(bytes));
}

void TConfigListing::List(std::string_view bytes) {
  // The lines before the first section line form a section without a name.
  FSections.push_back(TListedSection{});
  // Index 0 takes the empty name, so a later "[]" counts as a repeat.
  FFirstSections.emplace("", 0);
  int number = 0;
  while (!bytes.empty()) {
    // CR LF is one line end; a lone CR or LF is one too.
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    ++number;
    const std::string_view line = TrimProfileBlanks(bytes.substr(0, end));
    std::size_t skip = std::min(end + 1, bytes.size());
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++skip;
    bytes.remove_prefix(skip);
    if (line.empty() || line.front() == ';') continue;
    // The name runs to the last ']': "[a]b]" names "a]b". A '[' line without ']' is listed as a
    // key.
    if (line.front() == '[' && line.rfind(']') != std::string_view::npos)
      AddSection(line, number);
    else
      AddKey(line, number);
  }
  FLineCount = number;
}

void TConfigListing::AddSection(std::string_view line, int number) {
  TListedSection section;
  section.Line = number;
  section.Name = std::string(ProfileFieldText(line.substr(1, line.rfind(']') - 1)));
  const auto [first, added] = FFirstSections.try_emplace(UpperCase(section.Name), FSections.size());
  if (!added) {
    section.Repeated = true;
    section.FirstLine = FSections[first->second].Line;
  }
  FSections.push_back(std::move(section));
}

void TConfigListing::AddKey(std::string_view line, int number) {
  const std::size_t equals = line.find('=');
  TListedKey key;
  key.Section = FSections.size() - 1;
  key.Key = std::string(ProfileFieldText(line.substr(0, equals)));
  key.HasValue = equals != std::string_view::npos;
  if (key.HasValue) key.Value = std::string(ProfileValueText(line.substr(equals + 1)));
  key.Line = number;
  // The section's index is part of the map key, so equal keys in two sections of the same name are
  // not repeats of each other.
  const auto [first, added] =
      FFirstKeys.try_emplace(std::to_string(key.Section) + '\0' + UpperCase(key.Key), FKeys.size());
  if (!added) key.FirstLine = FKeys[first->second].Line;
  FKeys.push_back(std::move(key));
}

const TListedSection* TConfigListing::FindSection(std::string_view name) const {
  const auto first = FFirstSections.find(UpperCase(TrimProfileBlanks(name)));
  return first == FFirstSections.end() ? nullptr : &FSections[first->second];
}

const TListedKey* TConfigListing::Find(std::string_view section, std::string_view key) const {
  const TListedSection* found = FindSection(section);
  if (!found) return nullptr;
  const std::size_t index = static_cast<std::size_t>(found - FSections.data());
  const auto first =
      FFirstKeys.find(std::to_string(index) + '\0' + UpperCase(TrimProfileBlanks(key)));
  // A first key without '=' hides later ones: "A" followed by "A=1" finds nothing.
  if (first == FFirstKeys.end() || !FKeys[first->second].HasValue) return nullptr;
  return &FKeys[first->second];
}
