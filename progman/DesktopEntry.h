#pragma once
// Text as the Desktop Entry format stores it in a key's value.
#include <optional>
#include <string>
#include <string_view>

// The value of a string or localestring key: backslashes escaped, and a blank at either end
// escaped so that readers do not trim it. Nothing when the text is not valid UTF-8 or holds a
// control character, which no value can carry.
std::optional<std::string> EscapeDesktopValue(std::string_view Text);

// One word of an Exec key before the value's own escaping: quoted when it holds a reserved
// character or is empty, with '%' doubled so that it is no field code.
std::string QuoteExecArgument(std::string_view Argument);
