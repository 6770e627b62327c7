#include "tests/support/SparseFile.h"

// truncate, which leaves a hole where the file grows.
void MakeSparse(const std::filesystem::path& path, std::uint64_t size) {
  std::filesystem::resize_file(path, size);
}
