#pragma once
// Driving forms with pointer input on the headless backend, and reading what it shows.
#include <cstdint>
#include <string>

#include "platform/backend/headless/Headless.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Picture.h"

backend::headless::HeadlessBackend& Machine();

// Runs a script of pointer input on the form's window, steps separated by ";":
// "m x,y" move, "d x,y" / "u x,y" left press / release, "D x,y" the second press of a
// double-click, "r x,y" / "R x,y" right press / release, "l x,y" the pointer left the window
// and is at x,y, "f" the window lost the focus, "e" the window was exposed, "t ms" time
// passes and the due timers run, "k NAME" / "K NAME" a key goes down / up (tab, S-tab for
// Shift+Tab, enter, space, escape, left, right, up, down). Points are in the form's client
// coordinates.
void Play(TForm& form, const std::string& script);

// A picture holding a bitmap of one colour (0xRRGGBB).
TPicture SolidPicture(int width, int height, std::uint32_t rgb);

// The pointer shape the backend shows: "hidden", "arrow", "hand", "pressed" or "other".
std::string CursorInForce();

// What the form's window shows at the point, as 0xRRGGBB.
std::uint32_t ShownAt(const TForm& form, int x, int y);
