#pragma once
// The configuration file is bytes in the disc author's code page. Text that reaches the
// desktop (captions, hints, boxes, file names) is UTF-8: valid UTF-8 stays as it is, anything
// else is read as Windows-1252.
#include <string>
#include <string_view>

std::string AnsiToUtf8(std::string_view text);

// Text from the configuration as the desktop takes it: converted by AnsiToUtf8 on Linux; on
// Windows the bytes as they are, for the "A" calls read them in the system's code page.
std::string DesktopText(std::string_view text);

// The same for text that is known to be whole, never cut: only complete UTF-8 stays as it
// is, and anything else, an incomplete character at the end included, is Windows-1252.
std::string WholeAnsiToUtf8(std::string_view text);
