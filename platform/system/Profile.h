#pragma once
// A profile (INI) file parsed the way Windows reads one, byte by byte in the file's code page:
// - a UTF-8 byte order mark at the very start is skipped and makes the file UTF-8, where a byte
//   of no valid character is U+FFFD; a file that starts with a UTF-16 byte order mark is UTF-16
//   text, read as its UTF-8 form;
// - lines end at CR, LF or CR LF; white space (blanks, tabs, vertical tabs, form feeds and Ctrl-Z)
//   around a line, a section name, a key and a value is not part of them;
// - a line whose first character is ";" is a comment; a ";" later in a line is text;
// - "[" starts a section line whose name runs to the last "]"; anything after it is ignored;
//   a line of "[" without "]" is no section line but a line like any other;
// - lines before the first section line form a section whose name is the empty text;
// - a section that occurs again is not merged with the first: its lines cannot be read;
// - other lines are "key=value" at their first "="; a line without one is a key without a
//   value, which reads as absent but hides later lines of its key; the first of duplicate
//   keys counts;
// - a value enclosed in a matching pair of " or ' loses them;
// - a NUL byte ends the name, key or value it stands in, as the C strings of the Windows calls
//   end there; the white space around it was taken off before, so blanks before a NUL stay.
// Sections and keys match without regard to case, for A to Z only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of a line as the reader takes them: text without the blanks around it; a name,
// key or value, which also ends at its first NUL; a value, which also loses a matching pair
// of quotes. The author's tool lists a file's lines by the same rules.
std::string_view TrimProfileBlanks(std::string_view text);
std::string_view ProfileFieldText(std::string_view field);
std::string_view ProfileValueText(std::string_view field);
// The text whose lines the reader reads: UTF-16 as UTF-8, a UTF-8 byte order mark left out.
std::string ProfileText(std::string_view bytes);

class TProfile {
 public:
  explicit TProfile(std::string bytes);

  // The whole value of the key in the section, or nothing when either is absent. Blanks
  // around the names asked for do not count.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  // Whether bytes are those the profile was read from, so that it can stand for them.
  bool ReadFrom(std::string_view bytes) const { return FTextIsBytes && FText == bytes; }

 private:
  // The names, keys and values are parts of the text, kept once: a menu of a thousand
  // buttons has nine thousand keys. A part is its offset and length.
  struct TPart {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
  };
  static constexpr std::uint32_t kNoValue = UINT32_MAX;  // a line without "="
  struct TEntry {
    TPart Key;
    TPart Value;  // Offset kNoValue for a key without a value
  };
  struct TSection {
    TPart Name;
    std::uint32_t First = 0;  // its entries, sorted by key without regard to case
    std::uint32_t Count = 0;
  };
  void Parse();
  void ParseLine(std::string_view line);
  void SortEntries(TSection& section);
  std::string_view Text(TPart part) const { return {FText.data() + part.Offset, part.Length}; }
  TPart PartOf(std::string_view text) const;

  std::string FText;
  bool FTextIsBytes = true;
  std::vector<TEntry> FEntries;
  // In the file's order while parsing, then sorted by name without regard to case, the first
  // of the same name ahead (the one that counts).
  std::vector<TSection> FSections;
};
