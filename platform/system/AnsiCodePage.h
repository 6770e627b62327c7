#pragma once
// The ANSI code page Windows gives a language: configuration text that is not Unicode is read
// in it (see Text.h).
#include <string_view>

// The code page of a POSIX locale name ("ru_RU.UTF-8", "sr_RS@latin", "ja"), as Wine maps the
// Unix locale to a Windows one: 1252 for the C and POSIX locales, for the Western languages,
// and for a language Windows gives no ANSI code page of its own.
unsigned AnsiCodePageOfLocale(std::string_view locale);
