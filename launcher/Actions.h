#pragma once
// The action language of a button: a file the shell opens, or "#Close", "#MessageBox" with
// a text, "#Install" with a section name.
#include <string>

// Cuts the text before the first Delimiter into Word; Text keeps what follows that one
// delimiter, or becomes empty when there is none.
void SplitFirstWord(std::string& Text, char Delimiter, std::string& Word);

// Carries the action out; true when it was.
bool PerformAction(const std::string& Action);
