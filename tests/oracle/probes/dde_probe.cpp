// Sends command texts to Program Manager through DDEML, as Windows programs do. Each argument
// names a file holding one text's bytes, its ending NUL included; for each the output line is
// "FILE accepted" or "FILE refused", or "FILE unconnected" when no server answers.
#include <windows.h>
// ddeml.h needs the types of windows.h before it.
#include <ddeml.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

HDDEDATA CALLBACK Ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

const char* Send(DWORD instance, const std::vector<char>& text) {
  const HSZ name = DdeCreateStringHandleA(instance, "PROGMAN", CP_WINANSI);
  const HCONV conversation = DdeConnect(instance, name, name, nullptr);
  DdeFreeStringHandle(instance, name);
  if (!conversation) return "unconnected";
  const HDDEDATA result = DdeClientTransaction(
      reinterpret_cast<BYTE*>(const_cast<char*>(text.data())), static_cast<DWORD>(text.size()),
      conversation, nullptr, 0, XTYP_EXECUTE, 10000, nullptr);
  DdeDisconnect(conversation);
  return result ? "accepted" : "refused";
}

}  // namespace

int main(int argc, char** argv) {
  DWORD instance = 0;
  if (DdeInitializeA(&instance, Ignore, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
    std::fprintf(stderr, "dde_probe: DdeInitializeA failed\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<char> text{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    std::printf("%s %s\n", argv[i], Send(instance, text));
  }
  DdeUninitialize(instance);
  return 0;
}
