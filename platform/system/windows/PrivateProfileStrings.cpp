#include "platform/system/PrivateProfile.h"

// Each key by its own call: the reader looks at the file once a call.
std::vector<std::string> GetPrivateProfileStrings(const char* AppName,
                                                  const std::vector<const char*>& KeyNames,
                                                  const char* Default, std::uint32_t Size,
                                                  const char* FileName) {
  std::vector<std::string> values;
  std::string buffer(Size, '\0');
  for (const char* key : KeyNames) {
    const std::uint32_t count =
        GetPrivateProfileStringA(AppName, key, Default, buffer.data(), Size, FileName);
    values.emplace_back(buffer.data(), count);
  }
  return values;
}
