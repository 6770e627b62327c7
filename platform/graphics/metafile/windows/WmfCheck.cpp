/*
 * Builds a copy of a Windows metafile from the records that pass two checks: their contents fit
 * and their object indexes have slots. One walk steps by each record's stated size, copying or
 * skipping it, and the header's size and longest-record fields are then rewritten to match the
 * copy.
 */
#include <algorithm>

#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/metafile/MetafileHeader.h"
#include "platform/graphics/metafile/RecordHolds.h"
#include "platform/graphics/metafile/RecordLayout.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/windows/RecordCheck.h"

namespace {

using namespace meta;

constexpr std::size_t kRecordHead = field::kParams;  // size in words, function

// The objects a record names have slots in the table, which GDI reads at any index given.
bool NamesWhatIsThere(std::uint16_t function, const RecordReader& r, std::uint32_t objects) {
  for (std::size_t i = 0; i < ObjectsNamed(function); ++i)
    if (r.U16(field::kObject + 2 * i) >= objects) return false;
  return true;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> PlayableWindowsRecords(std::span<const std::uint8_t> metafile,
                                                 std::size_t mostRecords, bool& whole) {
  // Only the limit clears this: a broken record also ends the walk, but a larger limit would get
  // no further.
  whole = true;
  if (metafile.size() < kWindowsHeaderSize) return {};
  const std::uint32_t objects = ReadU16(&metafile[10]);
  std::vector<std::uint8_t> kept(metafile.begin(), metafile.begin() + kWindowsHeaderSize);
  // The end record added below is three words long.
  std::uint32_t longest = 3;
  std::size_t at = kWindowsHeaderSize;
  for (std::size_t looked = 0; at + kRecordHead <= metafile.size(); ++looked) {
    if (looked == mostRecords) {
      whole = false;
      break;
    }
    // Widened before doubling: 0x80000000 words would wrap to 0 bytes in 32 bits.
    const std::uint64_t size = std::uint64_t{ReadU32(&metafile[at])} * 2;
    const std::uint16_t function = ReadU16(&metafile[at + 4]);
    // A size of 0 would keep the walk on one record for ever.
    if (function == META_EOF || size < kRecordHead || size > metafile.size() - at) break;
    const RecordReader record(metafile.subspan(at, size));
    if (Holds(function, record) && NamesWhatIsThere(function, record, objects)) {
      kept.insert(kept.end(), metafile.begin() + at, metafile.begin() + at + size);
      longest = std::max(longest, static_cast<std::uint32_t>(size / 2));
    }
    at += size;
  }
  constexpr std::uint8_t kEnd[kRecordHead] = {3, 0, 0, 0, 0, 0};
  kept.insert(kept.end(), kEnd, kEnd + kRecordHead);
  // Computed after the end record is added, so that it counts too.
  PutU32(kept, 6, static_cast<std::uint32_t>(kept.size() / 2));  // the whole size in words
  PutU32(kept, 12, longest);
  return kept;
}
