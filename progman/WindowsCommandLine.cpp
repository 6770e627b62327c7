/*
 * Reads a command line in one pass from left to right, with FPos as the position that each step
 * moves on. Split takes the first word under the program name's rule, then alternates between
 * skipping blanks and reading an argument until the text ends. A line that is empty or all blanks
 * gives no words at all, while a quoted empty word still counts as one. A quote left open runs to
 * the end of the text.
 */
#include "progman/WindowsCommandLine.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

class Splitter {
 public:
  explicit Splitter(std::string_view text) : FText(text) {}

  std::vector<std::string> Split() {
    std::vector<std::string> words;
    SkipBlanks();
    if (AtEnd()) return words;
    words.push_back(ProgramName());
    for (SkipBlanks(); !AtEnd(); SkipBlanks()) words.push_back(Argument());
    return words;
  }

 private:
  bool AtEnd() const { return FPos == FText.size(); }
  // Answers zero past the end, so a quote that is the last character is never taken for the first
  // half of a doubled one.
  char Next() const { return FPos + 1 < FText.size() ? FText[FPos + 1] : '\0'; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(FText[FPos])) ++FPos;
  }

  std::string ProgramName() {
    std::string word;
    bool quoted = false;
    for (; !AtEnd() && (quoted || !IsBlank(FText[FPos])); ++FPos) {
      if (FText[FPos] == '"') {
        quoted = !quoted;
      } else {
        word += FText[FPos];
      }
    }
    return word;
  }

  std::string Argument() {
    std::string word;
    bool quoted = false;
    while (!AtEnd() && (quoted || !IsBlank(FText[FPos]))) {
      const char c = FText[FPos];
      if (c == '\\') {
        Backslashes(word);
      } else if (c == '"' && quoted && Next() == '"') {
        word += '"';
        // Both quotes are consumed but quoted stays on, so "a""b c" is one argument: a"b c.
        FPos += 2;
      } else if (c == '"') {
        quoted = !quoted;
        ++FPos;
      } else {
        word += c;
        ++FPos;
      }
    }
    return word;
  }

  // A run of backslashes; one that precedes a quote is halved, and an odd one out takes the
  // quote as a literal character.
  void Backslashes(std::string& word) {
    const std::size_t start = FPos;
    while (!AtEnd() && FText[FPos] == '\\') ++FPos;
    const std::size_t count = FPos - start;
    if (AtEnd() || FText[FPos] != '"') {
      word.append(count, '\\');
      return;
    }
    // Three backslashes before a quote add one backslash and a literal quote. Two add one
    // backslash and leave FPos on the quote, which Argument then takes as opening or closing a
    // group.
    word.append(count / 2, '\\');
    if (count % 2 == 1) {
      word += '"';
      ++FPos;
    }
  }

  std::string_view FText;
  std::size_t FPos = 0;
};

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view CommandLine) {
  return Splitter(CommandLine).Split();
}
