#pragma once
// JSON text for the tool's output. Text from the disc is bytes in the author's code page:
// it is written as the menu would show it, in UTF-8.
#include <string>
#include <string_view>
#include <vector>

std::string JsonString(std::string_view Text);

// A JSON array of texts.
std::string JsonStrings(const std::vector<std::string>& Texts);
