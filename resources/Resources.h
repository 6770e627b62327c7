#pragma once
// The resources carried inside the program: looked up by name, case-insensitively, as
// FindResource does for the program's own module.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

std::optional<std::span<const std::uint8_t>> FindProgramResource(std::string_view name);
