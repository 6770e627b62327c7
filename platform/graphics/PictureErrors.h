#pragma once
// The errors that loading a picture raises, with the texts the user sees.
#include <string>

#include "platform/system/Exception.h"

inline constexpr char kBitmapNotValid[] = "Bitmap image is not valid";
inline constexpr char kIconNotValid[] = "Icon image is not valid";
inline constexpr char kMetafileNotValid[] = "Metafile is not valid";
inline constexpr char kStreamReadError[] = "Stream read error";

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

// The file cannot be opened for reading; the message names it as it was asked for.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};
