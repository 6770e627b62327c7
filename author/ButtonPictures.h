#pragma once
// Pictures the tool draws for a new disc: buttons in their three states and the banner, from
// their text, in fonts of this machine, as plain 24-bit bitmaps every Windows reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TBitmap24 {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, rows top-down
};

// False when the file cannot be written.
bool WriteBmp(const std::string& Path, const TBitmap24& Bitmap);

// The looks a button can have; "grey" is the first.
const std::vector<std::string>& ButtonStyles();
bool IsButtonStyle(const std::string& Style);

struct TButtonLook {
  std::string Style = "grey";
  int Width = 0, Height = 0;  // 0: as large as the text needs, at least the usual size
};

struct TButtonSize {
  int Width = 0, Height = 0;
};

// The smallest button that holds the text.
TButtonSize NeededSize(const std::string& Text);
// The size a button of the look gets: the one asked for, or the usual one where the text
// fits it, or the one the text needs.
TButtonSize SizeOf(const std::string& Text, const TButtonLook& Look);

struct TButtonSet {
  TBitmap24 Normal, Over, Click;
};

// The three pictures; the text must fit the look's size (see NeededSize).
TButtonSet DrawButton(const std::string& Text, const TButtonLook& Look);

// The banner above the buttons: the title on the style's face.
TBitmap24 DrawBanner(const std::string& Title, const std::string& Style, int Width);

// The three file names of a button's pictures, from a base name with or without ".bmp".
struct TButtonFiles {
  std::string Normal, Over, Click;
};
TButtonFiles ButtonFileNames(std::string Base);

// Writes the three pictures; the reason when one cannot be written.
std::optional<std::string> WriteButton(const TButtonSet& Set, const TButtonFiles& Files);
