#pragma once
// Keywords, sections and keys are compared as the class library compares them: the letters
// A to Z fold, every other byte stands for itself whatever the code page.
#include <string>
#include <string_view>

// The text with a to z made capitals.
std::string UpperCase(std::string_view text);

// True when the texts are equal once a to z are made capitals.
bool SameText(std::string_view a, std::string_view b);
