#pragma once
// Files that claim a size they do not hold, as a damaged or hostile disc may.
#include <cstdint>
#include <filesystem>

// Makes the existing file `size` bytes long without writing the bytes: a hole, which takes
// none of the volume's free space however large it is.
void MakeSparse(const std::filesystem::path& path, std::uint64_t size);
