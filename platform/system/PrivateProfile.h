#pragma once
// The Windows profile call behind TIniFile: on Windows the call itself, which looks up a name
// without a folder in the Windows folder; on Linux our own reading of profile files (see
// Profile.h). The file name may be written the Windows way; the file is read at each call
// (on Linux, see linux/ProfileCache.h for how that stays cheap).
#include <cstdint>
#include <string>
#include <vector>

// Copies the value of KeyName in section AppName of the file, or Default when the file, the
// section or the key is absent, into ReturnedString, cut to Size - 1 characters and ended by a
// NUL; returns the number of characters copied. A present key with an empty value gives the
// empty text. AppName and KeyName must not be null (the listing of sections and keys that
// Windows offers for null is not needed here); a null Default is the empty text.
std::uint32_t GetPrivateProfileStringA(const char* AppName, const char* KeyName,
                                       const char* Default, char* ReturnedString,
                                       std::uint32_t Size, const char* FileName);

// The values of several keys of one section, each as GetPrivateProfileStringA copies it into a
// buffer of Size characters, from one reading of the file where the system's reader can give
// that (on Linux: the file is looked at once for all of them, as for one lookup).
std::vector<std::string> GetPrivateProfileStrings(const char* AppName,
                                                  const std::vector<const char*>& KeyNames,
                                                  const char* Default, std::uint32_t Size,
                                                  const char* FileName);
