// Converts text of the ANSI code page with Windows' own call, into the file ANSWERS: the first
// line is the code page (GetACP), then one line for each line of TEXTS, whose bytes are given in
// hexadecimal, with what MultiByteToWideChar(CP_ACP) makes of them as UTF-16 code units in
// hexadecimal, four digits each.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ProbeText.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ansi_probe TEXTS ANSWERS\n");
    return 2;
  }
  std::ifstream texts(argv[1]);
  FILE* answers = std::fopen(argv[2], "w");
  if (!answers) return 1;
  std::fprintf(answers, "%u\n", GetACP());
  std::string line;
  while (std::getline(texts, line)) {
    const std::string bytes = FromHex(line);
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(static_cast<std::size_t>(size) + 1, L'\0');
    const int count = size == 0 ? 0
                                : MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(),
                                                      static_cast<int>(wide.size()));
    std::fputc('x', answers);
    for (int i = 0; i < count; ++i) std::fprintf(answers, "%04x", static_cast<unsigned>(wide[i]));
    std::fputc('\n', answers);
  }
  return std::fclose(answers) == 0 ? 0 : 1;
}
