/*
 * Converts the text with a single iconv call, all or nothing: a failed conversion yields no
 * partial result.
 */
#include "author/Windows1252.h"

#include <iconv.h>

std::optional<std::string> Utf8ToWindows1252(const std::string& Utf8) {
  iconv_t convert = iconv_open("CP1252", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = Utf8, out(Utf8.size() + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size(), room = out.size();
  const bool whole = iconv(convert, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
  iconv_close(convert);
  if (!whole) return std::nullopt;
  // iconv counts room down: a two-byte "é" leaves 5 of 6, so one byte stays.
  out.resize(out.size() - room);
  return out;
}
