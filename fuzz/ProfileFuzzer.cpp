// Feeds arbitrary bytes to the configuration reader as the file, with arbitrary sections,
// keys, defaults and dates, through every lookup the launcher uses. Beyond crashes, hangs and
// undefined behaviour, it checks what every lookup promises: at most 1023 characters, no NUL,
// text that converts to valid UTF-8; and that a value found stays the same when every line end
// becomes CR LF and when anything is appended on lines of its own (the first key counts).
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "launcher/DatedLookups.h"
#include "platform/system/Clock.h"
#include "platform/system/Text.h"

namespace {

char gFilePath[] = "/tmp/discmenu-fuzz-XXXXXX";

void WriteFile(const std::string& bytes) {
  const int descriptor = open(gFilePath, O_WRONLY | O_TRUNC);
  if (descriptor < 0 ||
      write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  close(descriptor);
}

// An oracle of its own, not the converter's: well-formed UTF-8 as RFC 3629 defines it.
bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    if (length == 0 || i + length > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next >> 6 != 2) return false;
      code = code << 6 | (next & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

void CheckText(const std::string& text) {
  if (text.size() > 1023 || text.find('\0') != std::string::npos) std::abort();
  if (!IsValidUtf8(AnsiToUtf8(text))) std::abort();
}

constexpr std::uint16_t kDaysIn2024[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A default that no value can equal, since values hold no line end.
const std::string kNotFound = "\n<not found>";

std::string WithCrLf(const std::string& bytes) {
  std::string result;
  for (const char c : bytes) result += c == '\n' ? "\r\n" : std::string(1, c);
  return result;
}

void CheckFoundValueIsStable(const std::string& file, const std::string& section,
                             const std::string& key) {
  const TIniFile ini(gFilePath);
  const std::string found = ini.ReadString(section, key, kNotFound);
  if (found == kNotFound) return;
  for (const std::string& variant : {WithCrLf(file), file + "\n" + file}) {
    WriteFile(variant);
    if (ini.ReadString(section, key, kNotFound) != found) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int descriptor = mkstemp(gFilePath);
  if (descriptor < 0) std::abort();
  close(descriptor);
  std::atexit([] { unlink(gFilePath); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto month = input.ConsumeIntegralInRange<std::uint16_t>(1, 12);
  const auto day = input.ConsumeIntegralInRange<std::uint16_t>(1, kDaysIn2024[month - 1]);
  const std::string section = input.ConsumeRandomLengthString(64);
  const std::string key = input.ConsumeRandomLengthString(64);
  const std::string fallback = input.ConsumeRandomLengthString(64);
  const auto number = input.ConsumeIntegral<std::int32_t>();
  const std::string file = input.ConsumeRemainingBytesAsString();
  WriteFile(file);

  SetClockForTesting(EncodeDate(2024, month, day));
  const TIniFile ini(gFilePath);
  CheckText(ini.ReadString(section, key, fallback));
  CheckText(ReadDatedString(ini, section, key, fallback));
  CheckText(ReadDatedString(ini, section, key, ""));
  ini.ReadInteger(section, key, number);
  ReadDatedInteger(ini, section, key, number);
  CheckFoundValueIsStable(file, section, key);
  return 0;
}
