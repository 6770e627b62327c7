/*
 * Decides from the leading bytes whether a file is an enhanced metafile, and otherwise reads it as
 * a placeable Windows one. Each reader checks sizes and fields before filling a MetafileHeader,
 * and failures leave as exceptions, so a caller never gets a half-read header. The records span
 * points into the caller's bytes, which must outlive it.
 */
#include "platform/graphics/metafile/MetafileHeader.h"

#include <cstring>

#include "platform/graphics/PictureErrors.h"
#include "platform/graphics/codecs/LittleEndian.h"
#include "platform/graphics/metafile/MulDiv.h"

namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::size_t kSignatureOffset = 40;
constexpr int kScreenPixelsPerInch = 96;

[[noreturn]] void NotValid() {
  throw EInvalidGraphic(kMetafileNotValid);
}

// right - left in 32-bit arithmetic that wraps, as the rest of the layout's is.
std::int32_t Difference(std::int32_t right, std::int32_t left) {
  // Unsigned subtraction wraps, where signed overflow would be undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(right) -
                                   static_cast<std::uint32_t>(left));
}

std::int16_t ReadS16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(ReadU16(p));
}

bool SaysEnhanced(std::span<const std::uint8_t> file) {
  // The size test comes first to keep both reads inside the file: the signature ends at byte 44.
  return file.size() >= kSignatureOffset + 4 && ReadU32(file.data()) == kEmrHeader &&
         std::memcmp(file.data() + kSignatureOffset, " EMF", 4) == 0;
}

// Pixels of the reference device for a length in hundredths of a millimetre.
double DevicePixels(std::int32_t hundredths, std::int32_t pixels, std::int32_t millimetres) {
  return double(hundredths) * pixels / (double(millimetres) * 100);
}

MetafileHeader ReadEnhanced(std::span<const std::uint8_t> file) {
  if (file.size() < kEnhancedHeaderSize) throw EReadError();
  const std::uint8_t* p = file.data();
  const std::uint32_t recordSize = ReadU32(p + 4);
  const std::uint32_t totalSize = ReadU32(p + 48);
  // With totalSize at least recordSize, firstRecord cannot lie beyond the end of records.
  if (recordSize < kEnhancedHeaderSize || recordSize % 4 != 0 || totalSize < recordSize) NotValid();
  if (totalSize > file.size()) throw EReadError();

  const std::int32_t frameLeft = ReadS32(p + 24), frameTop = ReadS32(p + 28);
  const std::int32_t frameRight = ReadS32(p + 32), frameBottom = ReadS32(p + 36);
  const std::int32_t deviceX = ReadS32(p + 72), deviceY = ReadS32(p + 76);
  const std::int32_t millimetresX = ReadS32(p + 80), millimetresY = ReadS32(p + 84);
  // A reference device without a size gives the frame no meaning in pixels.
  if (deviceX <= 0 || deviceY <= 0 || millimetresX <= 0 || millimetresY <= 0) NotValid();
  // Both are multiplied by 100 below, which must fit 32 bits: 21474836 is the largest that passes.
  if (millimetresX > INT32_MAX / 100 || millimetresY > INT32_MAX / 100) NotValid();

  MetafileHeader h;
  h.kind = MetafileKind::Enhanced;
  // A frame 2540 wide on a device of 1920 pixels and 508 mm gives 2540 * 1920 / 50800 = 96 pixels.
  h.width = MulDiv(Difference(frameRight, frameLeft), deviceX, millimetresX * 100);
  h.height = MulDiv(Difference(frameBottom, frameTop), deviceY, millimetresY * 100);
  // The edges stay fractional, unlike the whole-pixel width and height.
  h.frameLeft = DevicePixels(frameLeft, deviceX, millimetresX);
  h.frameTop = DevicePixels(frameTop, deviceY, millimetresY);
  h.frameRight = DevicePixels(frameRight, deviceX, millimetresX);
  h.frameBottom = DevicePixels(frameBottom, deviceY, millimetresY);
  h.objectCount = ReadU16(p + 56);
  // Bytes after the size the header gives are left out.
  h.records = file.first(totalSize);
  h.firstRecord = recordSize;
  return h;
}

// The checksum is the exclusive or of the header's first ten 16-bit words.
bool PlaceableChecksumMatches(const std::uint8_t* p) {
  std::uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= ReadU16(p + 2 * i);
  return sum == ReadU16(p + 20);
}

bool KnownWindowsHeader(const std::uint8_t* p) {
  const std::uint16_t type = ReadU16(p), headerWords = ReadU16(p + 2), version = ReadU16(p + 4);
  // The header gives its size in 16-bit words, so 18 bytes must read as 9.
  return (type == 1 || type == 2) && headerWords == kWindowsHeaderSize / 2 &&
         (version == 0x0100 || version == 0x0300);
}

MetafileHeader ReadPlaceable(std::span<const std::uint8_t> file) {
  // Covers every fixed offset read below, in both headers.
  if (file.size() < kPlaceableHeaderSize + kWindowsHeaderSize) NotValid();
  const std::uint8_t* p = file.data();
  if (ReadU32(p) != kPlaceableKey || !PlaceableChecksumMatches(p)) NotValid();
  if (!KnownWindowsHeader(p + kPlaceableHeaderSize)) NotValid();

  MetafileHeader h;
  h.kind = MetafileKind::Windows;
  h.boxLeft = ReadS16(p + 6);
  h.boxTop = ReadS16(p + 8);
  h.boxRight = ReadS16(p + 10);
  h.boxBottom = ReadS16(p + 12);
  // A box without units is taken to be in screen pixels already.
  const int inch = ReadU16(p + 14) == 0 ? kScreenPixelsPerInch : ReadU16(p + 14);
  h.unitsPerInch = inch;
  // The edges are 16-bit values held as int, so the difference cannot overflow. A box 1440 wide at
  // 1440 units per inch gives 96 pixels.
  h.width = MulDiv(h.boxRight - h.boxLeft, kScreenPixelsPerInch, inch);
  h.height = MulDiv(h.boxBottom - h.boxTop, kScreenPixelsPerInch, inch);
  h.objectCount = ReadU16(p + kPlaceableHeaderSize + 10);
  // Offsets in records count from the Windows header, so the first record is at 18.
  h.records = file.subspan(kPlaceableHeaderSize);
  h.firstRecord = kWindowsHeaderSize;
  return h;
}

}  // namespace

MetafileHeader ReadMetafileHeader(std::span<const std::uint8_t> file) {
  // A file too short for the enhanced signature also goes on to ReadPlaceable, which rejects what
  // it does not recognise.
  if (SaysEnhanced(file)) return ReadEnhanced(file);
  return ReadPlaceable(file);
}
