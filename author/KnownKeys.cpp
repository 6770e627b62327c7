/*
 * Answers which keys the menu knows and which known spelling lies closest to a wrong one. The keys
 * come from kConfigKeys, sorted by section kind into lists that are built once and then shared by
 * the lookups. Suggestions go through Closest, which measures the Distance to each candidate; key
 * suggestions must pass Nearest's limit as well, while NearestWord takes the closest whatever the
 * distance.
 */
#include "author/KnownKeys.h"

#include <algorithm>

#include "platform/system/TextCase.h"

namespace {

// Edit distance with a single row kept: row[j] is the cost of turning the part of x read so far
// into the first j letters of y. "Grafic" to "Graphic" costs 2: F becomes P, and H is added.
std::size_t Distance(std::string_view a, std::string_view b) {
  const std::string x = UpperCase(a), y = UpperCase(b);
  std::vector<std::size_t> row(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      // The old row[j] is saved before it is overwritten, as the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      const std::size_t swap = x[i - 1] == y[j - 1] ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + swap});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::string Closest(const std::vector<std::string>& keys, std::string_view key,
                    std::size_t& bestDistance) {
  std::string best;
  bestDistance = 0;
  for (const std::string& known : keys) {
    const std::size_t d = Distance(known, key);
    // An empty best means no candidate yet; on a tie the earlier word stays.
    if (best.empty() || d < bestDistance) {
      best = known;
      bestDistance = d;
    }
  }
  return best;
}

std::string Nearest(const std::vector<std::string>& keys, std::string_view key) {
  std::size_t bestDistance = 0;
  const std::string best = Closest(keys, key, bestDistance);
  // A slip changes a few letters; beyond a third of the key it is another word.
  const std::size_t allowed = std::max<std::size_t>(2, best.size() / 3);
  // The limit goes by the known key's length: 7 letters allow 2 changes, 14 allow 4.
  return bestDistance <= allowed ? best : std::string();
}

std::vector<std::string> KeysOf(TSectionKind Kind) {
  std::vector<std::string> keys;
  for (const TConfigKey& key : kConfigKeys)
    if (key.Section == Kind) keys.push_back(key.Name);
  return keys;
}

// Whether a key of that name, in any kind of section, names a value of that kind.
bool NamesValue(std::string_view Key, TKeyValue Value) {
  return std::any_of(std::begin(kConfigKeys), std::end(kConfigKeys), [&](const TConfigKey& key) {
    return key.Value == Value && SameText(key.Name, Key);
  });
}

}  // namespace

const std::vector<std::string>& KnownKeys(TSectionKind Kind) {
  // All three lists are built at the first call and live on, so the returned references stay good.
  static const std::vector<std::string> settings = KeysOf(TSectionKind::Settings);
  static const std::vector<std::string> button = KeysOf(TSectionKind::Button);
  static const std::vector<std::string> install = KeysOf(TSectionKind::Install);
  switch (Kind) {
    case TSectionKind::Settings:
      return settings;
    case TSectionKind::Button:
      return button;
    case TSectionKind::Install:
      return install;
  }
  return settings;
}

bool IsKnownKey(TSectionKind Kind, std::string_view Key) {
  const auto& keys = KnownKeys(Kind);
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& known) { return SameText(known, Key); });
}

std::string NearestKnownKey(TSectionKind Kind, std::string_view Key) {
  return Nearest(KnownKeys(Kind), Key);
}

std::string NearestKeyOfAnyKind(std::string_view Key) {
  std::vector<std::string> all;
  for (const TSectionKind kind :
       {TSectionKind::Settings, TSectionKind::Button, TSectionKind::Install})
    for (const std::string& key : KnownKeys(kind))
      if (std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
  return Nearest(all, Key);
}

std::string NearestWord(const std::vector<std::string>& Words, std::string_view Text) {
  std::size_t distance = 0;
  return Closest(Words, Text, distance);
}

bool IsPictureKey(std::string_view Key) {
  return NamesValue(Key, TKeyValue::Picture);
}

bool IsSoundKey(std::string_view Key) {
  return NamesValue(Key, TKeyValue::Sound);
}
