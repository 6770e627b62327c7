/*
 * Assembles metafiles byte by byte, low byte first, so that tests need no files on disk. Each
 * record call appends a finished record to the builder's buffer and returns the builder for
 * chaining; the enhanced ones go through one method that pads, sizes and counts them. Building
 * then writes a header whose totals are derived from that buffer, copies the records and closes
 * with an end record. It leaves the builder unchanged, so it may be repeated. Offsets inside
 * records are counted from the record's type field, 8 bytes before the payload.
 */
#include "MetafileBuilder.h"

#include <cstring>

#include "platform/graphics/metafile/RecordTypes.h"

namespace {

using namespace emr;

// Negative values keep their two's complement bits: -1 is stored as four bytes of 0xFF.
void PutS32(std::vector<std::uint8_t>& out, std::int32_t v) {
  PutU32(out, static_cast<std::uint32_t>(v));
}

// Counts from the start of the vector, so it needs a buffer holding one payload alone. 5 bytes
// grow to 8, while 8 stay 8.
void Pad(std::vector<std::uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

// Stores the low 16 bits and drops the rest, which callers with a wider value must split off
// first.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

EmfBuilder::EmfBuilder(std::int32_t frameRight, std::int32_t frameBottom)
    : frameRight_(frameRight), frameBottom_(frameBottom) {}

EmfBuilder& EmfBuilder::Record(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
  std::vector<std::uint8_t> payload;
  for (std::int32_t f : fields) PutS32(payload, f);
  return Raw(type, payload);
}

// The stored size includes the type and size fields and the padding: a payload of 5 bytes gives 8
// + 8 = 16.
EmfBuilder& EmfBuilder::Raw(std::uint32_t type, const std::vector<std::uint8_t>& payload) {
  std::vector<std::uint8_t> padded = payload;
  Pad(padded);
  PutU32(records_, type);
  PutU32(records_, static_cast<std::uint32_t>(8 + padded.size()));
  records_.insert(records_.end(), padded.begin(), padded.end());
  // Must rise once for each record appended, since the header's record count comes from it.
  ++count_;
  return *this;
}

EmfBuilder& EmfBuilder::Text(std::int32_t x, std::int32_t y, const std::u16string& text,
                             std::uint32_t options) {
  std::vector<std::uint8_t> p;
  for (int i = 0; i < 4; ++i) PutS32(p, 0);  // bounds
  PutU32(p, 1);                              // GM_COMPATIBLE
  PutU32(p, 0);                              // scales, unused
  PutU32(p, 0);
  PutS32(p, x);
  PutS32(p, y);
  // Counts UTF-16 units before padding, so the zero bytes added at the end are not taken for text.
  PutU32(p, static_cast<std::uint32_t>(text.size()));
  // 8 bytes of type and size plus the 68 payload bytes written before the string. A field added
  // above the string would move this offset.
  PutU32(p, 76);  // the string right after the fixed part
  PutU32(p, options);
  for (int i = 0; i < 4; ++i) PutS32(p, 0);  // rectangle
  PutU32(p, 0);                              // no advances
  for (char16_t c : text) PutU16(p, c);
  return Raw(EMR_EXTTEXTOUTW, p);
}

EmfBuilder& EmfBuilder::Font(std::uint32_t index, std::int32_t height, const std::u16string& face,
                             std::int32_t width, std::uint8_t charSet) {
  std::vector<std::uint8_t> p;
  PutU32(p, index);
  PutS32(p, height);
  PutS32(p, width);
  for (int i = 0; i < 2; ++i) PutS32(p, 0);  // escapement, orientation
  PutS32(p, 400);
  for (int i = 0; i < 3; ++i) p.push_back(0);  // italic, underline, strike-out
  p.push_back(charSet);
  for (int i = 0; i < 4; ++i) p.push_back(0);  // precisions, quality, pitch and family
  // The name fills a fixed field of 32 units, with zeros after a shorter one. From 32 characters
  // on no terminating zero is left, and the excess is dropped.
  for (std::size_t i = 0; i < 32; ++i) PutU16(p, i < face.size() ? face[i] : 0);
  return Raw(EMR_EXTCREATEFONTINDIRECTW, p);
}

EmfBuilder& EmfBuilder::SmallText(std::int32_t x, std::int32_t y, const std::string& text) {
  constexpr std::uint32_t kNoRectangle = 0x100, kSmallChars = 0x200;
  std::vector<std::uint8_t> p;
  PutS32(p, x);
  PutS32(p, y);
  PutU32(p, static_cast<std::uint32_t>(text.size()));
  // With the rectangle flagged as absent, the characters follow the scales directly, one byte
  // each.
  PutU32(p, kNoRectangle | kSmallChars);
  PutU32(p, 1);                              // GM_COMPATIBLE
  for (int i = 0; i < 2; ++i) PutU32(p, 0);  // scales
  p.insert(p.end(), text.begin(), text.end());
  return Raw(EMR_SMALLTEXTOUT, p);
}

EmfBuilder& EmfBuilder::StretchDib(std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, std::int32_t sourceWidth,
                                   std::int32_t sourceHeight,
                                   const std::vector<std::uint8_t>& infoHeader,
                                   const std::vector<std::uint8_t>& bits, std::uint32_t rop) {
  // 8 bytes of type and size plus 72 bytes of fixed fields, after which the bitmap header begins.
  constexpr std::uint32_t kFixed = 80;
  std::vector<std::uint8_t> p;
  for (int i = 0; i < 4; ++i) PutS32(p, 0);  // bounds
  PutS32(p, x);
  PutS32(p, y);
  PutS32(p, 0);
  PutS32(p, 0);
  PutS32(p, sourceWidth);
  PutS32(p, sourceHeight);
  PutU32(p, kFixed);
  PutU32(p, static_cast<std::uint32_t>(infoHeader.size()));
  // The pixels follow the header and any colours passed with it: a 40-byte header puts them at 80
  // + 40 = 120.
  PutU32(p, kFixed + static_cast<std::uint32_t>(infoHeader.size()));
  PutU32(p, static_cast<std::uint32_t>(bits.size()));
  PutU32(p, 0);  // DIB_RGB_COLORS
  PutU32(p, rop);
  PutS32(p, width);
  PutS32(p, height);
  p.insert(p.end(), infoHeader.begin(), infoHeader.end());
  p.insert(p.end(), bits.begin(), bits.end());
  return Raw(EMR_STRETCHDIBITS, p);
}

std::vector<std::uint8_t> EmfBuilder::Build() const {
  constexpr std::uint32_t kHeaderSize = 88;
  std::vector<std::uint8_t> out;
  PutU32(out, EMR_HEADER);
  PutU32(out, kHeaderSize);
  // Ten hundredths of a millimetre make a pixel, so 1000 becomes 100. The division truncates: 1005
  // gives 100 as well.
  for (std::int32_t v : {0, 0, frameRight_ / 10, frameBottom_ / 10}) PutS32(out, v);  // bounds
  for (std::int32_t v : {0, 0, frameRight_, frameBottom_}) PutS32(out, v);            // frame
  out.insert(out.end(), {' ', 'E', 'M', 'F'});
  PutU32(out, 0x10000);
  // Header, records and the 20 bytes of the end record, which must agree with what is written
  // below.
  const std::uint32_t total = kHeaderSize + static_cast<std::uint32_t>(records_.size()) + 20;
  PutU32(out, total);
  // The header and the end record count too.
  PutU32(out, count_ + 2);
  PutU16(out, 16);  // object slots
  PutU16(out, 0);
  PutU32(out, 0);  // no description
  PutU32(out, 0);
  PutU32(out, 0);  // no palette
  PutS32(out, 1000);
  PutS32(out, 1000);  // pixels of the reference device
  PutS32(out, 100);
  PutS32(out, 100);  // its millimetres
  out.insert(out.end(), records_.begin(), records_.end());
  PutU32(out, EMR_EOF);
  PutU32(out, 20);
  PutU32(out, 0);
  PutU32(out, 16);
  // The end record repeats its own size as its last field.
  PutU32(out, 20);
  return out;
}

WmfBuilder::WmfBuilder(std::int16_t right, std::int16_t bottom, std::uint16_t inch)
    : right_(right), bottom_(bottom), inch_(inch) {}

WmfBuilder& WmfBuilder::Record(std::uint16_t function,
                               std::initializer_list<std::int16_t> parameters) {
  // Sizes here are in 16-bit words: two for the size itself, one for the function, then the
  // parameters. Two parameters give 5.
  PutU32(records_, static_cast<std::uint32_t>(3 + parameters.size()));
  PutU16(records_, function);
  for (std::int16_t p : parameters) PutU16(records_, static_cast<std::uint16_t>(p));
  return *this;
}

std::vector<std::uint8_t> WmfBuilder::Build() const {
  std::vector<std::uint8_t> out;
  PutU32(out, 0x9AC6CDD7);
  PutU16(out, 0);  // handle
  for (std::int16_t v : {std::int16_t(0), std::int16_t(0), right_, bottom_})
    PutU16(out, static_cast<std::uint16_t>(v));
  PutU16(out, inch_);
  PutU32(out, 0);  // reserved
  std::uint16_t sum = 0;
  // Exclusive or of the ten words written so far, so all the fields before the checksum must
  // already be in place.
  for (int i = 0; i < 10; ++i) sum ^= static_cast<std::uint16_t>(out[2 * i] | out[2 * i + 1] << 8);
  PutU16(out, sum);
  // 9 words of header and 3 of end record around the records, without the 22 placeable bytes: one
  // record of 5 words gives 17.
  const std::uint32_t words = 9 + static_cast<std::uint32_t>(records_.size() / 2) + 3;
  PutU16(out, 1);  // in memory
  PutU16(out, 9);
  PutU16(out, 0x0300);
  PutU32(out, words);
  PutU16(out, 16);  // object slots
  PutU32(out, 0);
  PutU16(out, 0);
  out.insert(out.end(), records_.begin(), records_.end());
  PutU32(out, 3);  // META_EOF
  PutU16(out, 0);
  return out;
}

std::vector<std::uint8_t> DibInfoHeader(std::int32_t width, std::int32_t height, int bitCount) {
  std::vector<std::uint8_t> out;
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(width));
  // The cast keeps the bits of a negative height, which marks a bitmap stored from the top row
  // down.
  PutU32(out, static_cast<std::uint32_t>(height));
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(bitCount));
  for (int i = 0; i < 6; ++i) PutU32(out, 0);
  return out;
}
