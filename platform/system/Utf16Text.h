#pragma once
// Text files saved as UTF-16 ("Unicode" in Windows' editors), told by their byte order mark.
#include <optional>
#include <string>
#include <string_view>

// The text after a UTF-16 byte order mark (little- or big-endian) as UTF-8, or nothing for
// bytes without one. A last odd byte is dropped; a lone surrogate becomes U+FFFD.
std::optional<std::string> Utf16TextAsUtf8(std::string_view bytes);
