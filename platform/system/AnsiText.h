#pragma once
// Text in the machine's ANSI code page, the one Windows has for the user's language.
#include <string>
#include <string_view>

// On Windows the system's code page; on Linux the one Wine gives the locale that LC_ALL,
// LC_CTYPE or LANG name (the first that is set), or 1252 where that locale does not exist.
unsigned AnsiCodePage();

// The bytes as text of the ANSI code page, in UTF-8. A byte or byte pair that is no character
// of the code page becomes the system's replacement character.
std::string AnsiBytesToUtf8(std::string_view bytes);
