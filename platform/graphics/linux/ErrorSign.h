#pragma once
// The classic error sign of the message box drawn by the platform itself: a red disc with a
// dark rim and a white cross, size by size pixels with its top-left corner at (x, y).
#include "platform/graphics/Canvas.h"

void DrawErrorSign(TCanvas& canvas, int x, int y, int size);
