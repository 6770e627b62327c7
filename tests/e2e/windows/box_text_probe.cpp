// Prints the text a message box shows, as Windows holds it: box_text_probe CAPTION waits up to
// ten seconds for a dialog box (class #32770) of that caption, and writes the texts of its
// static controls in UTF-8, one a line, to standard output; status 1 when none came.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text, int length) {
  std::string bytes(static_cast<std::size_t>(length) * 4, '\0');
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(size));
  return bytes;
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
  wchar_t name[32];
  if (!GetClassNameW(child, name, 32) || lstrcmpiW(name, L"Static") != 0) return TRUE;
  wchar_t text[4096];
  const int length = GetWindowTextW(child, text, 4096);
  if (length > 0) std::printf("%s\n", Utf8(text, length).c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: box_text_probe CAPTION\n");
    return 2;
  }
  const std::string caption = argv[1];
  std::wstring wide(caption.begin(), caption.end());
  for (int tries = 0; tries < 100; ++tries) {
    if (HWND box = FindWindowW(L"#32770", wide.c_str())) {
      EnumChildWindows(box, PrintStatic, 0);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
