#pragma once
// Text in a Windows code page, converted by the C library's converters (iconv).
#include <string>
#include <string_view>

// The bytes in code page CodePage (874, 932, 936, 949, 950, 1250 to 1258) in UTF-8; a byte or
// byte pair that the code page does not have becomes U+FFFD. An unknown code page reads as 1252.
std::string CodePageToUtf8(std::string_view bytes, unsigned CodePage);

// The code page of the locale that LC_ALL, LC_CTYPE or LANG names (the first that is set), as
// Wine finds it: 1252 where none is set or the one named does not exist on this machine.
unsigned AnsiCodePageOfEnvironment();

// From now on the ANSI code page is that of the locale named (the author's tool shows a disc
// as a user of that language sees it).
void UseAnsiCodePageOf(std::string_view locale);
