#pragma once
#include <cstdint>

#include "platform/graphics/Canvas.h"

// Draws up to `width` nested one-pixel rings inside rect, each with its top and left sides in
// topColor and its bottom and right sides in bottomColor (which also take the top-right
// and bottom-left corners), and shrinks rect by what they cover. A width of 0 or less
// draws nothing.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, std::int32_t width);
