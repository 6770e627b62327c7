/*
 * Reads a configuration value under today's key first and under the plain key second, telling the
 * observer once per lookup, with the undated key. The date is taken at every call, so a value may
 * change at midnight while the program runs.
 */
#include "launcher/DatedLookups.h"

#include "platform/system/Clock.h"
#include "platform/system/TextCase.h"

namespace {

// "Key (month/day)" for today, without leading zeros.
std::string DatedKey(const std::string& Key) {
  std::uint16_t year = 0, month = 0, day = 0;
  DecodeDate(Now(), year, month, day);
  // On 5 March "Title" becomes "Title (3/5)".
  return Key + " (" + std::to_string(month) + "/" + std::to_string(day) + ")";
}

void Tell(const std::string& Section, const std::string& Key) {
  if (LookupObserver()) LookupObserver()(Section, Key);
}

}  // namespace

TLookupObserver& LookupObserver() {
  static TLookupObserver observer;
  return observer;
}

std::string ReadDatedString(const TIniFile& Ini, const std::string& Section, const std::string& Key,
                            const std::string& Default) {
  Tell(Section, Key);
  const std::string dated = Ini.ReadString(Section, DatedKey(Key), Default);
  // The default doubles as the mark for a missing entry, so a dated value that matches it yields
  // to the plain key.
  if (!SameText(dated, Default)) return dated;
  return Ini.ReadString(Section, Key, Default);
}

std::int32_t ReadDatedInteger(const TIniFile& Ini, const std::string& Section,
                              const std::string& Key, std::int32_t Default) {
  Tell(Section, Key);
  const std::int32_t dated = Ini.ReadInteger(Section, DatedKey(Key), -1);
  // Here -1 is the mark instead, whatever Default is.
  if (dated != -1) return dated;
  return Ini.ReadInteger(Section, Key, Default);
}
