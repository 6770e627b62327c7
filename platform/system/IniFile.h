#pragma once
// The profile-file reader, as the class library's TIniFile on the Windows profile calls.
// It holds only the file's name: every lookup sees the file's content at that moment.
#include <cstdint>
#include <string>
#include <vector>

class TIniFile {
 public:
  explicit TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

  const std::string& FileName() const { return FFileName; }
  // The key's value, or Default when the file, section or key is absent; cut to 1023
  // characters either way.
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  // The key's value as a 32-bit integer ("$" and "0x" hexadecimal, signed decimal), or
  // Default when it is no number.
  std::int32_t ReadInteger(const std::string& Section, const std::string& Ident,
                           std::int32_t Default) const;
  // ReadString of each key, all from one reading of the file (see PrivateProfile.h).
  std::vector<std::string> ReadStrings(const std::string& Section,
                                       const std::vector<std::string>& Idents,
                                       const std::string& Default) const;
  // A value's text as ReadInteger takes it.
  static std::int32_t IntegerOf(std::string Text, std::int32_t Default);

 private:
  static constexpr std::size_t kLongestValue = 1023;
  std::string FFileName;
};
