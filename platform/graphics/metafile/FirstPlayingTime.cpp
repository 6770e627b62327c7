/*
 * Reads the playing time from the environment at the first call and keeps it for later ones.
 */
#include <cstdlib>

#include "platform/graphics/metafile/Rasterize.h"

std::chrono::milliseconds FirstPlayingTime() {
  static const std::chrono::milliseconds time = [] {
    const char* given = std::getenv("DISCMENU_PLAYING_TIME_MS");
    if (!given || !*given) return kFirstPlayingTime;
    char* end = nullptr;
    const long milliseconds = std::strtol(given, &end, 10);
    // Trailing text, as in 250ms, or a negative number gives the default; 0 is accepted.
    if (*end || milliseconds < 0) return kFirstPlayingTime;
    return std::chrono::milliseconds(milliseconds);
  }();
  return time;
}
