#pragma once
// The profile-file reader, as the class library's TIniFile on the Windows profile calls.
// It holds only the file's name: every lookup sees the file's content at that moment.
#include <cstdint>
#include <string>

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

 private:
  std::string FFileName;
};
