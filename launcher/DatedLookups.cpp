/*
 * Turns each lookup into a pair of names, dated then plain, fetches both with one ReadStrings call
 * and picks between the two results. The observer hears the plain key before the file is read.
 */
#include "launcher/DatedLookups.h"

#include "platform/system/Clock.h"
#include "platform/system/TextCase.h"

namespace {

// "Key (month/day)" for today, without leading zeros.
std::string DatedKey(const std::string& Key) {
  std::uint16_t year = 0, month = 0, day = 0;
  DecodeDate(Now(), year, month, day);
  return Key + " (" + std::to_string(month) + "/" + std::to_string(day) + ")";
}

// An empty std::function throws when called, hence the test first.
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
  std::vector<std::string> values = Ini.ReadStrings(Section, {DatedKey(Key), Key}, Default);
  // A dated value that matches Default, ignoring case, counts as absent, so the plain key decides.
  if (!SameText(values[0], Default)) return std::move(values[0]);
  return std::move(values[1]);
}

std::int32_t ReadDatedInteger(const TIniFile& Ini, const std::string& Section,
                              const std::string& Key, std::int32_t Default) {
  Tell(Section, Key);
  const std::vector<std::string> values = Ini.ReadStrings(Section, {DatedKey(Key), Key}, "");
  // -1 marks a missing dated number, so a dated value of -1 also yields to the plain key.
  const std::int32_t dated = TIniFile::IntegerOf(values[0], -1);
  if (dated != -1) return dated;
  return TIniFile::IntegerOf(values[1], Default);
}

std::vector<std::string> ReadDatedStrings(const TIniFile& Ini, const std::string& Section,
                                          const std::vector<std::string>& Keys) {
  std::vector<std::string> names;
  for (const std::string& key : Keys) {
    Tell(Section, key);
    names.push_back(DatedKey(key));
    names.push_back(key);
  }
  std::vector<std::string> values = Ini.ReadStrings(Section, names, "");
  std::vector<std::string> chosen;
  // Key n has its dated value at 2n and its plain one at 2n + 1: for n = 1, slots 2 and 3.
  for (std::size_t n = 0; n < Keys.size(); ++n)
    chosen.push_back(std::move(values[2 * n + (values[2 * n].empty() ? 1 : 0)]));
  return chosen;
}
