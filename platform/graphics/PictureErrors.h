#pragma once
// The errors that loading a picture raises, with the texts the user sees.
#include <cstddef>
#include <string>

#include "platform/system/Exception.h"

inline constexpr char kBitmapNotValid[] = "Bitmap image is not valid";
inline constexpr char kIconNotValid[] = "Icon image is not valid";
inline constexpr char kMetafileNotValid[] = "Metafile is not valid";
inline constexpr char kStreamReadError[] = "Stream read error";
inline constexpr char kOutOfResources[] = "Out of system resources";

// The most pixels a decoded picture may have (8192 by 8192, 256 MB): far beyond any screen,
// and what a header may claim for a file of a few bytes stays bounded.
inline constexpr std::size_t kLargestPixelCount = std::size_t{1} << 26;
// The largest picture file read, which holds such a picture at 32 bits a pixel.
inline constexpr std::size_t kLargestPictureFile = (std::size_t{1} << 28) + (1 << 16);

// Contents that are no picture of the kind asked for, or a kind that is not known.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// The data ends before what its headers announce.
class EReadError : public Exception {
 public:
  EReadError() : Exception(kStreamReadError) {}
};

// A picture larger than the limits above: what Windows says when it cannot make the bitmap.
class EOutOfResources : public Exception {
 public:
  EOutOfResources() : Exception(kOutOfResources) {}
};

// The file cannot be opened for reading; the message names it as it was asked for.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};
