#pragma once
// The fields of one record, read little-endian; a field past the record's end reads as 0,
// so that a short record can never read outside its bytes.
#include <cstdint>
#include <cstring>
#include <span>

class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  bool Has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  std::uint32_t U32(std::size_t offset) const {
    if (!Has(offset, 4)) return 0;
    std::uint32_t v;
    std::memcpy(&v, bytes_.data() + offset, 4);
    return v;
  }
  std::int32_t S32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  std::uint16_t U16(std::size_t offset) const {
    if (!Has(offset, 2)) return 0;
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  std::int16_t S16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::uint8_t U8(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
  float F32(std::size_t offset) const {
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
