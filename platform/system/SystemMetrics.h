#pragma once
// The window system's standard sizes, under the names Windows gives them.

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Windows' own answer there; on Linux the standard icon is 32 by 32 pixels, and a metric
// this platform does not know gives 0.
int GetSystemMetrics(int nIndex);
