#pragma once
// Pointer shapes through the Windows calls: handles to the shapes of the program's own
// cursor resources, one shape in force over the application's windows at a time.
#include "platform/backend/Backend.h"

struct CursorHandle;
using HCURSOR = CursorHandle*;  // null is the empty handle
struct ModuleHandle;
using HINSTANCE = const ModuleHandle*;

// The program's own module, whose resources LoadCursorA reads.
extern const HINSTANCE HInstance;

// The cursor resource of that name (in any case) of the module; the empty handle when it is
// missing or damaged. A shape the window system cannot make hides the pointer when in force.
HCURSOR LoadCursorA(HINSTANCE hInstance, const char* lpCursorName);
// Puts the shape in force at once, the empty handle hiding the pointer over the windows;
// returns the handle in force before.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// False for the empty handle and for the system's arrow, which lives on.
bool DestroyCursor(HCURSOR hCursor);
// The system's arrow, which a window shows where no control has set a shape.
HCURSOR ArrowCursor();
// How far the shape in force reaches below its hot spot, so that a hint can be put under it.
int CursorHeightBelowHotSpot();

// The shape for the window system from a cursor image: black where dark, white where
// light, transparent where the image is.
backend::CursorShape CursorShapeOf(const struct IconImage& image);
