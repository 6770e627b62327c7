/*
 * Answers profile queries from the parse that LoadProfile shares, leaving the choice and copying
 * of each value to CopyProfileString, which is also handed the null profile of a file that could
 * not be loaded.
 */
#include "platform/system/PrivateProfile.h"

#include "platform/system/ProfileString.h"
#include "platform/system/linux/ProfileCache.h"

std::uint32_t GetPrivateProfileStringA(const char* AppName, const char* KeyName,
                                       const char* Default, char* ReturnedString,
                                       std::uint32_t Size, const char* FileName) {
  // With no room even for a terminator, the file is not looked at.
  if (Size == 0) return 0;
  const auto profile = LoadProfile(FileName);
  return CopyProfileString(profile.get(), AppName, KeyName, Default, ReturnedString, Size);
}

std::vector<std::string> GetPrivateProfileStrings(const char* AppName,
                                                  const std::vector<const char*>& KeyNames,
                                                  const char* Default, std::uint32_t Size,
                                                  const char* FileName) {
  // Loaded once, so all the values come from the same parse even if the file changes meanwhile.
  const auto profile = LoadProfile(FileName);
  std::vector<std::string> values;
  std::string buffer(Size, '\0');
  for (const char* key : KeyNames) {
    const std::uint32_t count =
        CopyProfileString(profile.get(), AppName, key, Default, buffer.data(), Size);
    // The count keeps out whatever a longer earlier value left in the reused buffer.
    values.emplace_back(buffer.data(), count);
  }
  return values;
}
