#pragma once
// Windows-1252, the code page both programs read a configuration's non-UTF-8 text in on a
// Western machine.
#include <optional>
#include <string>

// The UTF-8 text in Windows-1252, or nothing when it holds a character the code page lacks.
std::optional<std::string> Utf8ToWindows1252(const std::string& Utf8);
