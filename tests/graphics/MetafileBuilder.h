#pragma once
// Small metafiles made in memory, for tests and fuzzing seeds: enhanced metafiles of 32-bit
// records and placeable Windows metafiles of 16-bit ones, with their headers filled in.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The reference device of these pictures has 10 pixels to the millimetre, so that a frame
// of 1000 hundredths of a millimetre is 100 pixels.
class EmfBuilder {
 public:
  explicit EmfBuilder(std::int32_t frameRight = 1000, std::int32_t frameBottom = 1000);

  EmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int32_t> fields);
  // A record of raw bytes after its type and size, padded to 32 bits.
  EmfBuilder& Raw(std::uint32_t type, const std::vector<std::uint8_t>& payload);
  // EMR_EXTTEXTOUTW of the text at (x, y) with the options, no advances.
  EmfBuilder& Text(std::int32_t x, std::int32_t y, const std::u16string& text,
                   std::uint32_t options = 0);
  // EMR_EXTCREATEFONTINDIRECTW of a face at a character height (negative) or cell height,
  // an average character width (0 for the face's own) and a character set.
  EmfBuilder& Font(std::uint32_t index, std::int32_t height, const std::u16string& face,
                   std::int32_t width = 0, std::uint8_t charSet = 0);
  // EMR_SMALLTEXTOUT of 8-bit text at (x, y), no rectangle.
  EmfBuilder& SmallText(std::int32_t x, std::int32_t y, const std::string& text);
  // EMR_STRETCHDIBITS of a bitmap (its header, colours, pixels) to a rectangle.
  EmfBuilder& StretchDib(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         std::int32_t sourceWidth, std::int32_t sourceHeight,
                         const std::vector<std::uint8_t>& infoHeader,
                         const std::vector<std::uint8_t>& bits, std::uint32_t rop = 0x00CC0020);

  // The header, the records and EMR_EOF.
  std::vector<std::uint8_t> Build() const;

 private:
  std::int32_t frameRight_, frameBottom_;
  std::uint32_t count_ = 0;
  std::vector<std::uint8_t> records_;
};

// A placeable metafile of a box 0, 0, right, bottom at the given units per inch.
class WmfBuilder {
 public:
  WmfBuilder(std::int16_t right = 100, std::int16_t bottom = 100, std::uint16_t inch = 96);

  // A record of 16-bit parameters, in the order they are stored.
  WmfBuilder& Record(std::uint16_t function, std::initializer_list<std::int16_t> parameters);
  std::vector<std::uint8_t> Build() const;

 private:
  std::int16_t right_, bottom_;
  std::uint16_t inch_;
  std::vector<std::uint8_t> records_;
};

// A 40-byte bitmap information header.
std::vector<std::uint8_t> DibInfoHeader(std::int32_t width, std::int32_t height, int bitCount);

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v);
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v);
