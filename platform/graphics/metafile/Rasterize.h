#pragma once
// Drawing a whole metafile into pixels: by our own player on Linux, by GDI on Windows.
#include <atomic>
#include <chrono>

#include "platform/graphics/codecs/PixelImage.h"
#include "platform/graphics/metafile/MetafileHeader.h"

// How long the first playing of a picture may take, on both systems. A picture that takes
// longer (millions of records, or thousands filling the whole picture) shows the records
// played by then, as GDI drew them, and the menu goes on. Where GDI converts a Windows
// metafile first, the conversion has as long again, and the records converted are played.
inline constexpr std::chrono::milliseconds kFirstPlayingTime{500};
// That time, or the milliseconds DISCMENU_PLAYING_TIME_MS gives, which the tests set to see
// a heavy picture being made for longer, or stopped sooner.
std::chrono::milliseconds FirstPlayingTime();

// The metafile drawn scaled into a picture of width by height pixels, of which the part
// from the top-left corner that is rasterWidth by rasterHeight is made (premultiplied ARGB,
// empty where nothing is drawn). Once `abandoned` is set, the playing stops soon.
PixelImage RasterizeMetafile(const MetafileHeader& header, int width, int height, int rasterWidth,
                             int rasterHeight,
                             std::chrono::milliseconds playingTime = kFirstPlayingTime,
                             const std::atomic<bool>* abandoned = nullptr);
