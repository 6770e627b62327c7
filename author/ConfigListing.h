#pragma once
// The configuration file line by line, as the profile reader splits it, with the line on
// which each section and key stands: what the reader answers is where a report points.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TListedSection {
  std::string Name;  // as written, blanks trimmed
  // 0 for the section without a name that the lines before the first section line form.
  int Line = 0;
  // A repeated section cannot be read; FirstLine is then the line of the first one.
  bool Repeated = false;
  int FirstLine = 0;
};

struct TListedKey {
  std::size_t Section = 0;  // index into Sections
  std::string Key;          // as written, blanks trimmed
  std::string Value;        // as the reader gives it: trimmed, quotes removed, cut at NUL
  // false for a line without "=": the key reads as absent, and hides later lines of its name.
  bool HasValue = true;
  int Line = 0;
  int FirstLine = 0;  // the line of the first key of the same name in the section; 0 if this
};

class TConfigListing {
 public:
  explicit TConfigListing(std::string_view bytes);

  const std::vector<TListedSection>& Sections() const { return FSections; }
  const std::vector<TListedKey>& Keys() const { return FKeys; }
  // The readable section of that name, or nullptr.
  const TListedSection* FindSection(std::string_view name) const;
  // The key the reader answers with for that section and key, or nullptr (also where a line
  // without "=" hides it).
  const TListedKey* Find(std::string_view section, std::string_view key) const;
  // Whether keys of the section can be read at all.
  bool Readable(const TListedSection& section) const { return !section.Repeated; }
  int LineCount() const { return FLineCount; }

 private:
  void List(std::string_view bytes);
  void AddSection(std::string_view line, int number);
  void AddKey(std::string_view line, int number);

  std::vector<TListedSection> FSections;
  std::vector<TListedKey> FKeys;
  // The first key of each name in each section: section index, NUL, the folded name.
  std::unordered_map<std::string, std::size_t> FFirstKeys;
  // The first closed section of each folded name.
  std::unordered_map<std::string, std::size_t> FFirstSections;
  int FLineCount = 0;
};
