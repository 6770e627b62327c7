#include "platform/system/ProfileString.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

std::uint32_t CopyProfileString(const TProfile* profile, const char* AppName, const char* KeyName,
                                const char* Default, char* ReturnedString, std::uint32_t Size) {
  if (Size == 0) return 0;
  const std::optional<std::string_view> value =
      profile ? profile->Find(AppName, KeyName) : std::nullopt;
  const std::string_view text = value ? *value : Default ? Default : "";
  const std::size_t count = std::min<std::size_t>(text.size(), Size - 1);
  std::memcpy(ReturnedString, text.data(), count);
  ReturnedString[count] = '\0';
  return static_cast<std::uint32_t>(count);
}
