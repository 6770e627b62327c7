#pragma once
// The fields of one record, read little-endian; a field past the record's end reads as 0,
// so that a short record can never read outside its bytes. The one reader of records, for
// the player and for the guard that checks records before GDI plays them.
#include <cstdint>
#include <cstring>
#include <span>

class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  // length bytes from offset lie inside the record.
  bool Has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  // The record is at least end bytes long.
  bool Reaches(std::uint64_t end) const { return end <= bytes_.size(); }
  // count items of itemSize bytes from offset lie inside the record (items of no bytes do).
  bool HoldsItems(std::uint64_t offset, std::uint64_t count, std::uint64_t itemSize) const {
    return offset <= bytes_.size() &&
           (itemSize == 0 || count <= (bytes_.size() - offset) / itemSize);
  }
  std::uint32_t U32(std::uint64_t offset) const {
    if (!Has(offset, 4)) return 0;
    std::uint32_t v;
    std::memcpy(&v, bytes_.data() + std::size_t(offset), 4);
    return v;
  }
  std::int32_t S32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  std::uint16_t U16(std::uint64_t offset) const {
    if (!Has(offset, 2)) return 0;
    const std::size_t at = std::size_t(offset);
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::int16_t S16(std::uint64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::uint8_t U8(std::uint64_t offset) const {
    return offset < bytes_.size() ? bytes_[std::size_t(offset)] : 0;
  }
  float F32(std::uint64_t offset) const {
    const std::uint32_t bits = U32(offset);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  // The bytes from offset on, length of them; empty when they do not all lie in the record.
  std::span<const std::uint8_t> Bytes(std::uint64_t offset, std::uint64_t length) const {
    if (!Has(offset, length)) return {};
    return bytes_.subspan(std::size_t(offset), std::size_t(length));
  }
  std::span<const std::uint8_t> All() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};
