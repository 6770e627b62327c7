/*
 * Scans a table linked in from elsewhere and returns a view of the first match's bytes, not a
 * copy; an entry with a null name must end the table, or the loop runs past it.
 */
#include "resources/Resources.h"

#include <cstddef>
#include <strings.h>

namespace resources_embedded {
struct Entry {
  const char* name;
  const std::uint8_t* data;
  std::size_t size;
};
extern const Entry kEntries[];
}  // namespace resources_embedded

std::optional<std::span<const std::uint8_t>> FindProgramResource(std::string_view name) {
  for (const auto* entry = resources_embedded::kEntries; entry->name; ++entry) {
    std::string_view entryName(entry->name);
    // The lengths must match first: strncasecmp stops after name.size() characters and would
    // accept an entry that merely begins with name.
    if (entryName.size() == name.size() &&
        strncasecmp(entryName.data(), name.data(), name.size()) == 0)
      return std::span<const std::uint8_t>(entry->data, entry->size);
  }
  return std::nullopt;
}
