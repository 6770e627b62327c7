#pragma once
// The keys the menu reads (launcher/ConfigWords.h), by the kind of section they stand in.
#include <string>
#include <string_view>
#include <vector>

#include "launcher/ConfigWords.h"

const std::vector<std::string>& KnownKeys(TSectionKind Kind);
bool IsKnownKey(TSectionKind Kind, std::string_view Key);
// The known key of the kind closest to the key (fewest letters to change, case aside),
// when it is close enough to be a likely slip; empty otherwise.
std::string NearestKnownKey(TSectionKind Kind, std::string_view Key);
// The known key of any kind closest to the key, for a section of an unknown kind.
std::string NearestKeyOfAnyKind(std::string_view Key);

// The word of the list closest to the text in spelling (case aside), however far; empty for
// an empty list.
std::string NearestWord(const std::vector<std::string>& Words, std::string_view Text);

// The picture and sound keys, whose values name files of the disc.
bool IsPictureKey(std::string_view Key);
bool IsSoundKey(std::string_view Key);
