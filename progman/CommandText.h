#pragma once
// Program Manager's command language: one or more "[Name(argument,argument,...)]", blanks
// allowed between the parts. An argument is either enclosed in double quotes, and then runs
// to the next double quote, or plain, and then runs to the next ',' or ')' with surrounding
// blanks dropped. "Name" alone stands for "Name()".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Command texts are short; anything longer is refused unread.
constexpr std::size_t kMaxCommandTextLength = 64 * 1024;

struct ProgmanCommand {
  std::string Name;
  std::vector<std::string> Arguments;

  bool operator==(const ProgmanCommand&) const = default;
};

// The commands of the text in order, or nothing when any part of it is malformed: an
// unbalanced bracket, parenthesis or quote, a name that is not letters, a plain argument
// holding a quote, bracket or parenthesis, a control character other than a blank between
// the parts, or a text of no command or over the length limit.
std::optional<std::vector<ProgmanCommand>> ParseCommandText(std::string_view Text);
