#include "platform/system/PrivateProfile.h"

#include "platform/system/windows/Win32.h"

std::uint32_t GetPrivateProfileStringA(const char* AppName, const char* KeyName,
                                       const char* Default, char* ReturnedString,
                                       std::uint32_t Size, const char* FileName) {
  return win32::GetPrivateProfileStringA(AppName, KeyName, Default, ReturnedString, Size, FileName);
}
