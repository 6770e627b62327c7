#pragma once
// The known differences between TIniFile.ReadInteger and GetPrivateProfileIntA. The class
// library's ReadInteger is no wrapper of GetPrivateProfileIntA: it reads the key's text and
// converts it with StrToIntDef ("$" and "0x" hexadecimal, an optional sign, the whole text a
// number in range, else the default). GetPrivateProfileIntA reads a number from the start of
// the text (after any white space, with "0x", "0o" and "0b" prefixes), stops at the first
// other character, wraps numbers out of range, and gives 0 for a text without digits.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using IntegerDifferences = std::map<std::string, std::size_t>;

// Which known difference explains different texts for a lookup in a file, or the empty text
// when none does. Windows reads a file that starts with the UTF-8 byte order mark as UTF-8 and
// gives the ANSI calls its text in the ANSI code page, bytes that are no UTF-8 and characters
// outside the code page as "?"; our reader keeps the file's bytes, which the program takes as
// UTF-8 where they are UTF-8, so all of a UTF-8 file's text shows. A UTF-16 file likewise: we
// give its text as UTF-8.
std::string ExplainTextDifference(const std::string& file, const std::string& section,
                                  const std::string& key);

// Which known difference explains the two answers for the key's text, or the empty text when
// none does.
std::string ExplainIntegerDifference(const std::string& text, bool keyPresent, std::int32_t ours,
                                     std::int32_t windows);
