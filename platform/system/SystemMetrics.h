#pragma once
// The window system's standard sizes, under the names Windows gives them.

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// The standard icon is 32 by 32 pixels; a metric this platform does not know gives 0.
constexpr int GetSystemMetrics(int nIndex) {
  return nIndex == SM_CXICON || nIndex == SM_CYICON ? 32 : 0;
}
