/*
 * Copies a looked-up value, or its default, into the caller's buffer, cut to fit and ended by a
 * NUL.
 */
#include "platform/system/ProfileString.h"

#include <algorithm>
#include <cstring>
#include <string_view>

std::uint32_t CopyProfileString(const TProfile* profile, const char* AppName, const char* KeyName,
                                const char* Default, char* ReturnedString, std::uint32_t Size) {
  // With no room even for the NUL, Size - 1 would wrap round to a huge count.
  if (Size == 0) return 0;
  const std::string* value = profile ? profile->Find(AppName, KeyName) : nullptr;
  const std::string_view text = value ? std::string_view(*value) : Default ? Default : "";
  const std::size_t count = std::min<std::size_t>(text.size(), Size - 1);
  std::memcpy(ReturnedString, text.data(), count);
  ReturnedString[count] = '\0';
  return static_cast<std::uint32_t>(count);
}
