/*
 * Looks up a profile string by taking the parsed file from the cache and copying the answer into
 * the caller's buffer.
 */
#include "platform/system/PrivateProfile.h"

#include "platform/system/ProfileString.h"
#include "platform/system/linux/ProfileCache.h"

std::uint32_t GetPrivateProfileStringA(const char* AppName, const char* KeyName,
                                       const char* Default, char* ReturnedString,
                                       std::uint32_t Size, const char* FileName) {
  // A buffer of no bytes cannot hold even a terminator, so the file is not looked at.
  if (Size == 0) return 0;
  // Holding the shared pointer keeps the parsed file alive during the copy; it is null for a
  // missing or unreadable file, and passed on as such.
  const auto profile = LoadProfile(FileName);
  return CopyProfileString(profile.get(), AppName, KeyName, Default, ReturnedString, Size);
}
