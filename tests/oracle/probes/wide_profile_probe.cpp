// Reads one value of a profile file with Windows' Unicode call, GetPrivateProfileStringW, the
// way Windows reads autorun.inf, and writes it in UTF-8 to ANSWER:
// wide_profile_probe FILE SECTION KEY ANSWER (FILE and ANSWER Windows paths, the names ASCII).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: wide_profile_probe FILE SECTION KEY ANSWER\n");
    return 2;
  }
  wchar_t value[1024];
  const DWORD count = GetPrivateProfileStringW(Wide(argv[2]).c_str(), Wide(argv[3]).c_str(), L"",
                                               value, 1024, Wide(argv[1]).c_str());
  char utf8[4096];
  const int size = WideCharToMultiByte(CP_UTF8, 0, value, static_cast<int>(count), utf8,
                                       sizeof utf8, nullptr, nullptr);
  FILE* answer = std::fopen(argv[4], "wb");
  if (!answer) return 1;
  std::fwrite(utf8, 1, static_cast<std::size_t>(size), answer);
  return std::fclose(answer) == 0 ? 0 : 1;
}
