#pragma once
// Whole numbers as the class library reads them. After any leading blanks (character 32 only)
// the text is either "$" and one or more hexadecimal digits worth at most 32 bits, taken as
// two's complement, or an optional sign and one or more decimal digits within the 32-bit
// signed range. Nothing may follow the digits.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> TryStrToInt(std::string_view text);

// The number, or Default when the text is none.
std::int32_t StrToIntDef(std::string_view text, std::int32_t Default);
