/*
 * Parses commands written in brackets, such as [ShowGroup(Main,1)][Reload], into names and
 * arguments. One position moves forward through the text as Commands calls Command, and that calls
 * Arguments and Argument, each going on where the last one stopped. A malformed piece yields
 * nothing at every level above it, so the caller gets all the commands or none.
 */
#include "progman/CommandText.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsControl(char c) {
  // Where char is signed, a byte from 0x80 up is negative and would pass for a control character
  // without the cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControl);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : FText(text) {}

  std::optional<std::vector<ProgmanCommand>> Commands() {
    std::vector<ProgmanCommand> commands;
    for (SkipBlanks(); !AtEnd(); SkipBlanks()) {
      std::optional<ProgmanCommand> command = Command();
      if (!command) return std::nullopt;
      commands.push_back(std::move(*command));
    }
    // Empty or blank text is a failure, not an empty list.
    if (commands.empty()) return std::nullopt;
    return commands;
  }

 private:
  bool AtEnd() const { return FPos == FText.size(); }
  bool At(char c) const { return !AtEnd() && FText[FPos] == c; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(FText[FPos])) ++FPos;
  }
  // Blanks before the character are passed over even when it turns out to be another one.
  bool Take(char c) {
    SkipBlanks();
    if (!At(c)) return false;
    ++FPos;
    return true;
  }

  std::optional<ProgmanCommand> Command() {
    if (!Take('[')) return std::nullopt;
    SkipBlanks();
    const std::size_t start = FPos;
    while (!AtEnd() && IsLetter(FText[FPos])) ++FPos;
    ProgmanCommand command{std::string(FText.substr(start, FPos - start)), {}};
    if (command.Name.empty()) return std::nullopt;
    // The parentheses are optional: [Reload] and [Reload()] both have no arguments.
    if (Take('(')) {
      std::optional<std::vector<std::string>> arguments = Arguments();
      if (!arguments) return std::nullopt;
      command.Arguments = std::move(*arguments);
    }
    if (!Take(']')) return std::nullopt;
    return command;
  }

  // After the opening parenthesis, up to and including the closing one.
  std::optional<std::vector<std::string>> Arguments() {
    std::vector<std::string> arguments;
    // Only () gives an empty list: (,) gives two empty arguments, and (a,) gives a and an empty
    // one.
    if (Take(')')) return arguments;
    while (true) {
      std::optional<std::string> argument = Argument();
      if (!argument) return std::nullopt;
      arguments.push_back(std::move(*argument));
      if (Take(')')) return arguments;
      if (!Take(',')) return std::nullopt;
    }
  }

  std::optional<std::string> Argument() {
    SkipBlanks();
    return At('"') ? QuotedArgument() : PlainArgument();
  }

  std::optional<std::string> QuotedArgument() {
    // There is no escape, so the next quote always ends the value; commas, brackets and
    // parentheses before it belong to the value.
    const std::size_t close = FText.find('"', FPos + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view value = FText.substr(FPos + 1, close - FPos - 1);
    if (HasControl(value)) return std::nullopt;
    FPos = close + 1;
    return std::string(value);
  }

  std::optional<std::string> PlainArgument() {
    const std::size_t start = FPos;
    while (!AtEnd() && !At(',') && !At(')')) {
      const char c = FText[FPos];
      if (c == '"' || c == '(' || c == '[' || c == ']') return std::nullopt;
      ++FPos;
    }
    // Blanks at the ends go and spaces inside stay: ( My Group ,1) gives "My Group". A tab inside
    // fails the check below.
    const std::string_view value = TrimBlanks(FText.substr(start, FPos - start));
    if (HasControl(value)) return std::nullopt;
    return std::string(value);
  }

  std::string_view FText;
  std::size_t FPos = 0;
};

}  // namespace

std::optional<std::vector<ProgmanCommand>> ParseCommandText(std::string_view Text) {
  if (Text.size() > kMaxCommandTextLength) return std::nullopt;
  return Parser(Text).Commands();
}
