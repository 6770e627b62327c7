#pragma once
// A command line split into its program name and arguments by the rules of Windows programs:
// blanks separate; double quotes group and are removed; in the arguments, backslashes are
// literal unless they precede a double quote, where each pair gives one backslash and an odd
// one makes the quote literal, and "" inside quotes is a literal quote. The program name
// knows no backslash rules: quotes only group.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitCommandLine(std::string_view CommandLine);
