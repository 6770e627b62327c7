#include "platform/graphics/Color.h"

#include <cstdint>

#include "platform/system/Exception.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

TColor StringToColor(const std::string& text) {
  const auto fail = [&text] { throw EConvertError("'" + text + "' is not a valid integer value"); };
  if (text.size() < 2 || text[0] != '$') fail();
  std::uint64_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) fail();
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) fail();
  }
  return static_cast<TColor>(static_cast<std::uint32_t>(value));
}
