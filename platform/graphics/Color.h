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

// System colours: the top bit set and the index, as GetSysColor takes it, in the low byte.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

// The classic Windows 95 scheme; 0 for an index that names no colour, as on Windows.
TColor GetSysColor(int index);
// The plain colour that a colour value stands for: system colours resolved by their index,
// the other high-byte forms by their low three bytes, as GDI reads them.
TColor ColorToRGB(TColor color);
