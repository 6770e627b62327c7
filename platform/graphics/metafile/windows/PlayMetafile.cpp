// Windows plays the metafile itself: into a 32-bit DIB section, twice, over black and over
// white, which tells what it drew (and how opaquely) from what it left alone.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>

#include "platform/graphics/metafile/Rasterize.h"
#include "platform/graphics/metafile/windows/RecordCheck.h"

namespace {

constexpr int kHundredthMillimetresPerInch = 2540;

using Clock = std::chrono::steady_clock;

// The records converted first: a few milliseconds' work once GDI has started up, which its
// first conversion may take far longer for.
constexpr std::size_t kFirstRecordsConverted = 4096;

// A Windows metafile is converted as the class library converts it: in an anisotropic
// mapping whose extents are the box's size, in hundredths of a millimetre. Wine's GDI
// converts by playing the records, which it takes as they stand: it is given only the
// records that hold what they claim. Converting takes time in step with the records, so it
// has a time of its own as the playing has: after the first few records, which tell its
// pace, as many more as the time allows (each try converting from the first record again).
HENHMETAFILE EnhancedMetafile(const MetafileHeader& header, std::chrono::milliseconds time,
                              const std::atomic<bool>* abandoned) {
  const auto size = static_cast<UINT>(header.records.size());
  if (header.kind == MetafileKind::Enhanced) return SetEnhMetaFileBits(size, header.records.data());
  METAFILEPICT picture{};
  picture.mm = MM_ANISOTROPIC;
  picture.xExt =
      MulDiv(header.boxRight - header.boxLeft, kHundredthMillimetresPerInch, header.unitsPerInch);
  picture.yExt =
      MulDiv(header.boxBottom - header.boxTop, kHundredthMillimetresPerInch, header.unitsPerInch);
  HENHMETAFILE converted = nullptr;
  Clock::time_point until = Clock::time_point::max();
  for (std::size_t most = kFirstRecordsConverted;;) {
    const Clock::time_point start = Clock::now();
    bool whole = true;
    const std::vector<std::uint8_t> records = PlayableWindowsRecords(header.records, most, whole);
    HENHMETAFILE part = records.empty() ? nullptr
                                        : SetWinMetaFileBits(static_cast<UINT>(records.size()),
                                                             records.data(), nullptr, &picture);
    if (!part) return converted;
    if (converted) DeleteEnhMetaFile(converted);
    converted = part;
    const Clock::time_point now = Clock::now();
    const bool first = until == Clock::time_point::max();
    if (first) until = now + time;
    if (whole || now >= until || (abandoned && *abandoned)) return converted;
    const double took = std::max(std::chrono::duration<double>(now - start).count(), 1e-4);
    const double left = std::chrono::duration<double>(until - now).count();
    const auto next = static_cast<std::size_t>(double(most) / took * left);
    // The first try's pace may be that of GDI starting up: it is tried again, larger.
    if (next <= most && !first) return converted;
    most = std::max(next, 4 * most);
  }
}

class DibSection {
 public:
  DibSection(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (dc_) bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~DibSection() {
    if (bitmap_) {
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
    }
    if (dc_) DeleteDC(dc_);
  }
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  bool Made() const { return bitmap_ != nullptr; }
  HDC Dc() const { return dc_; }
  std::uint32_t* Bits() const { return static_cast<std::uint32_t*>(bits_); }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

class EnhancedHandle {
 public:
  explicit EnhancedHandle(HENHMETAFILE handle) : handle_(handle) {}
  ~EnhancedHandle() {
    if (handle_) DeleteEnhMetaFile(handle_);
  }
  EnhancedHandle(const EnhancedHandle&) = delete;
  EnhancedHandle& operator=(const EnhancedHandle&) = delete;
  HENHMETAFILE Get() const { return handle_; }

 private:
  HENHMETAFILE handle_;
};

// The first playing has the time it is given; the second plays as many records, whatever
// time that takes, so that both show the same picture.
constexpr std::size_t kEveryRecord = SIZE_MAX;

// The records as GDI enumerates them, from its own copy of the metafile: the header record
// comes first and tells where the copy starts.
struct Enumeration {
  const std::uint8_t* start = nullptr;
  std::size_t size = 0;
  std::size_t records = 0;  // enumerated so far
  std::size_t limit = kEveryRecord;
  bool timed = false;
  Clock::time_point deadline;
  const std::atomic<bool>* abandoned = nullptr;  // no one wants the picture any more
};

int CALLBACK PlayCheckedRecord(HDC dc, HANDLETABLE* objects, const ENHMETARECORD* record,
                               int objectSlots, LPARAM data) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(data);
  if (enumeration.records == enumeration.limit) return 0;
  if (enumeration.abandoned && *enumeration.abandoned) return 0;
  if (enumeration.timed && Clock::now() > enumeration.deadline) {
    enumeration.limit = enumeration.records;
    return 0;
  }
  ++enumeration.records;
  const auto* at = reinterpret_cast<const std::uint8_t*>(record);
  if (!enumeration.start) enumeration.start = at;
  const std::size_t offset = static_cast<std::size_t>(at - enumeration.start);
  // A record beyond the metafile, or one that does not lead on to the next (GDI would
  // enumerate it for ever): nothing after it can be trusted either.
  if (at < enumeration.start || offset > enumeration.size ||
      record->nSize > enumeration.size - offset || record->nSize < 8 || record->nSize % 4 != 0)
    return 0;
  const std::span<const std::uint8_t> bytes(at, record->nSize);
  if (RecordIsPlayable(bytes, static_cast<std::uint32_t>(std::max(objectSlots, 0))))
    PlayEnhMetaFileRecord(dc, objects, record, static_cast<UINT>(objectSlots));
  return 1;
}

// The right and bottom edges of the frame are part of the picture: they fall on its last
// column and row. Plays up to `limit` records, or, when timed, as many as `time` allows;
// returns how many it played when it ran out of time.
std::size_t Play(const DibSection& target, HENHMETAFILE metafile, std::uint32_t background,
                 std::size_t pixels, int width, int height, std::size_t limit, bool timed,
                 std::chrono::milliseconds time, const std::atomic<bool>* abandoned) {
  std::fill(target.Bits(), target.Bits() + pixels, background);
  const RECT frame{0, 0, std::max(width - 1, 1), std::max(height - 1, 1)};
  Enumeration enumeration;
  enumeration.size = GetEnhMetaFileBits(metafile, 0, nullptr);
  enumeration.limit = limit;
  enumeration.timed = timed;
  enumeration.deadline = Clock::now() + time;
  enumeration.abandoned = abandoned;
  EnumEnhMetaFile(target.Dc(), metafile, PlayCheckedRecord, &enumeration, &frame);
  GdiFlush();
  return enumeration.limit;
}

// A pixel drawn over black (b) and over white (w): whatever lets the background through,
// w - b of it, is transparency; b is the premultiplied colour.
std::uint32_t Recovered(std::uint32_t b, std::uint32_t w) {
  int through = 0;
  for (int shift = 0; shift < 24; shift += 8)
    through = std::max(
        through, static_cast<int>((w >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  const std::uint32_t alpha = static_cast<std::uint32_t>(255 - std::clamp(through, 0, 255));
  std::uint32_t result = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8)
    result |= std::min((b >> shift) & 0xFF, alpha) << shift;
  return result;
}

}  // namespace

PixelImage RasterizeMetafile(const MetafileHeader& header, int width, int height, int rasterWidth,
                             int rasterHeight, std::chrono::milliseconds playingTime,
                             const std::atomic<bool>* abandoned) {
  if (width <= 0 || height <= 0 || rasterWidth <= 0 || rasterHeight <= 0) return {};
  const EnhancedHandle metafile(EnhancedMetafile(header, playingTime, abandoned));
  if (!metafile.Get()) return {};
  const DibSection overBlack(rasterWidth, rasterHeight), overWhite(rasterWidth, rasterHeight);
  if (!overBlack.Made() || !overWhite.Made()) return {};
  const std::size_t pixels = static_cast<std::size_t>(rasterWidth) * rasterHeight;
  const std::size_t played = Play(overBlack, metafile.Get(), 0x000000, pixels, width, height,
                                  kEveryRecord, true, playingTime, abandoned);
  Play(overWhite, metafile.Get(), 0xFFFFFF, pixels, width, height, played, false, playingTime,
       abandoned);
  PixelImage image(rasterWidth, rasterHeight, PixelFormat::Argb32);
  for (std::size_t i = 0; i < pixels; ++i)
    image.Data()[i] = Recovered(overBlack.Bits()[i], overWhite.Bits()[i]);
  return image;
}
