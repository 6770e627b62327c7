#pragma once
// Which records of an enhanced metafile GDI is given to play. Wine's GDI takes the counts,
// offsets and object indexes of a record as they stand and reads past the record, or past
// its object table, when they say more than the record holds. So a record goes to GDI only
// when everything it points at lies inside it and every object it names has a slot.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// record: the whole record, its size as the record says and checked against the file.
// objectSlots: the object table's size from the header.
bool RecordIsPlayable(std::span<const std::uint8_t> record, std::uint32_t objectSlots);

// A Windows metafile (its own header first) with only the records whose counts and object
// indexes lie inside them, ended after the last whole record; nothing when even the header
// is not whole. GDI converts the copy in place of the file. Of the records after the header,
// only the first mostRecords are looked at; `whole` tells whether they were all of them.
std::vector<std::uint8_t> PlayableWindowsRecords(std::span<const std::uint8_t> metafile,
                                                 std::size_t mostRecords, bool& whole);
