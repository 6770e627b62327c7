// Answers profile lookups with Windows' own calls, into the file ANSWERS. Each input line is
// "FILE SECTION KEY DEFAULT INTDEFAULT", the file a Windows path and the next three in
// hexadecimal; each output line is "COUNT VALUE INT", the value in hexadecimal, as
// GetPrivateProfileStringA (into 1024 characters) and GetPrivateProfileIntA give them.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ProbeText.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: profile_probe LOOKUPS ANSWERS\n");
    return 2;
  }
  std::ifstream lookups(argv[1]);
  FILE* answers = std::fopen(argv[2], "w");
  if (!answers) return 1;
  std::string line;
  while (std::getline(lookups, line)) {
    std::istringstream fields(line);
    std::string file, section, key, fallback;
    int intFallback = 0;
    fields >> file >> section >> key >> fallback >> intFallback;
    const std::string sectionText = FromHex(section), keyText = FromHex(key),
                      fallbackText = FromHex(fallback);
    char buffer[1024];
    const DWORD count =
        GetPrivateProfileStringA(sectionText.c_str(), keyText.c_str(), fallbackText.c_str(), buffer,
                                 sizeof buffer, file.c_str());
    const UINT number =
        GetPrivateProfileIntA(sectionText.c_str(), keyText.c_str(), intFallback, file.c_str());
    std::fprintf(answers, "%lu %s %d\n", static_cast<unsigned long>(count),
                 ToHex(buffer, count).c_str(), static_cast<int>(number));
  }
  return std::fclose(answers) == 0 ? 0 : 1;
}
