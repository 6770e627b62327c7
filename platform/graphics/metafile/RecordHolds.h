#pragma once
// Whether a record holds what it claims: its fixed fields whole, every item its counts count
// and every part its offsets point at inside its bytes. The one check of each record kind,
// for both systems. The Windows guard gives GDI only the records that hold all they claim
// (GDI reads past a record that claims more); the player draws what a record does hold,
// reading a fixed field past its end as 0, and skips the parts these checks find missing.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/metafile/RecordReader.h"

namespace emr {
// The record of that type holds all it claims; a type of no counts or offsets always does.
bool Holds(std::uint32_t type, const RecordReader& r);
// A region of the size at sizeField, from data on, and the rectangles its header counts (the
// region records' part, which selecting a clip region may also leave out).
bool HoldsRegion(const RecordReader& r, std::uint64_t sizeField, std::uint64_t data);
}  // namespace emr

namespace meta {
// The record of that function holds all it claims; one of no counts or offsets always does.
bool Holds(std::uint16_t function, const RecordReader& r);
// How many objects of the table the record names, their 16-bit slots one after the other from
// its first parameter on (a region's, then a brush's).
std::size_t ObjectsNamed(std::uint16_t function);
}  // namespace meta
