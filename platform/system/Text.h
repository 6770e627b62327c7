#pragma once
// The configuration file is bytes, and each value is read on its own: a value that is valid
// UTF-8 is Unicode text (a file saved as UTF-16 or with a UTF-8 byte order mark gives only such
// values, see Profile.h), and any other is text in the machine's ANSI code page (AnsiText.h).
// Text that reaches the desktop (captions, hints, boxes, file names) is UTF-8.
#include <string>
#include <string_view>

std::string AnsiToUtf8(std::string_view text);

// Text from the configuration as the desktop takes it, UTF-8 on both systems: AnsiToUtf8. The
// Windows program hands it to the Unicode ("W") calls.
std::string DesktopText(std::string_view text);

// The same for text that is known to be whole, never cut: only complete UTF-8 stays as it
// is, and anything else, an incomplete character at the end included, is ANSI text.
std::string WholeAnsiToUtf8(std::string_view text);

// A path of the program's folder, which is UTF-8, and a name from the configuration, as UTF-8:
// the longest start of it that is valid UTF-8 and ends at a separator ("\\" or "/") stays as it
// is, and the rest is text by the rule above (whole). A name in ANSI is never cut at a byte of
// 0x5C inside one of its characters, as a double-byte code page has them.
std::string PathToUtf8(std::string_view path);

// Whether the text is Unicode by the rule above: valid UTF-8, whole, holding a character beyond
// ASCII.
bool IsUnicodeText(std::string_view text);

// Text that says it is UTF-8 (a file with the byte order mark): every byte that is no part of
// a valid character becomes U+FFFD, as Windows reads such a file.
std::string WithoutInvalidUtf8(std::string_view text);
