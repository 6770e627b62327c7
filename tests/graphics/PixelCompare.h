#pragma once
// Reading corpus files and reference renderings, and comparing decoded pixels with them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/codecs/PixelImage.h"

// The corpus folder, or empty (and the test skipped) when this machine has none.
std::filesystem::path CorpusDir();
#define REQUIRE_CORPUS()                                                          \
  do {                                                                            \
    if (CorpusDir().empty()) GTEST_SKIP() << "no corpus at " DISCMENU_CORPUS_DIR; \
  } while (false)

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// A PNG rendering as premultiplied ARGB.
PixelImage ReadPng(const std::filesystem::path& path);

// Changes a straight (not premultiplied) ARGB colour, as a rendering is given.
using ColorTransform = std::function<std::uint32_t(std::uint32_t)>;
PixelImage Transformed(const PixelImage& image, const ColorTransform& transform);

// Empty when both have the same size and every premultiplied channel differs by at most
// tolerance; otherwise what differs first and how many pixels do.
std::string DifferenceFrom(const PixelImage& ours, const PixelImage& reference, int tolerance);
