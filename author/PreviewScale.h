#pragma once
// preview --scale: the menu as a desktop at that scale shows it.
#include <string>

// Makes every menu shown from now on show at the scale the text gives, as DISCMENU_SCALE
// does. Empty when done, else why the text is no scale the menu can be shown at.
std::string UsePreviewScale(const std::string& Text);
