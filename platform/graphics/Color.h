#pragma once
// Colours as the class library keeps them: red in the lowest byte, then green, then blue;
// a value with its top bit set names a system colour by the index in its lowest byte.
#include <cstdint>
#include <string>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;

// Reads "$" followed by hexadecimal digits worth at most 32 bits; raises EConvertError with
// "'%s' is not a valid integer value" for anything else.
TColor StringToColor(const std::string& text);
