#pragma once
// Drawing a whole metafile into pixels: by our own player on Linux, by GDI on Windows.
#include "platform/graphics/codecs/PixelImage.h"
#include "platform/graphics/metafile/MetafileHeader.h"

// The metafile drawn scaled into a picture of width by height pixels, of which the part
// from the top-left corner that is rasterWidth by rasterHeight is made (premultiplied ARGB,
// empty where nothing is drawn).
PixelImage RasterizeMetafile(const MetafileHeader& header, int width, int height, int rasterWidth,
                             int rasterHeight);
