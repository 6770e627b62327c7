#pragma once
// Text of the records as characters: 8-bit text in the code page of its font's character
// set, or UTF-16.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Decodes text in the code page of a font character set (DEFAULT_CHARSET: the machine's ANSI
// code page, AnsiText.h); a byte that the code page does not give a character becomes U+FFFD. The
// symbol character set keeps each byte's value, which the symbol fonts use as their own codes.
std::u32string DecodeCharsetText(std::span<const std::uint8_t> bytes, int charSet);

// Decodes UTF-16 (little-endian), unpaired surrogates becoming U+FFFD.
std::u32string DecodeUtf16(std::span<const std::uint8_t> bytes);

// Encodes characters as UTF-8 (face names, for fontconfig).
std::string EncodeUtf8(std::u32string_view text);

// The character a code of the Symbol font stands for (U+F020 to U+F0FF, as that font's own
// table gives them, or the plain code); the code itself when it names nothing.
char32_t SymbolFontCharacter(char32_t code);
