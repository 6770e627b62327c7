#include "platform/system/Dde.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/system/Text.h"
#include "platform/system/windows/Win32.h"

namespace {

// The service and topic of each open conversation, for the Unicode one that carries a
// Unicode command.
std::map<HCONV, std::pair<std::string, std::string>>& ConversationNames() {
  static std::map<HCONV, std::pair<std::string, std::string>> names;
  return names;
}

}  // namespace

unsigned DdeInitializeA(std::uint32_t* pidInst, PFNCALLBACK pfnCallback, std::uint32_t afCmd,
                        std::uint32_t) {
  return win32::DdeInitializeA(pidInst, reinterpret_cast<void*>(pfnCallback), afCmd);
}

HSZ DdeCreateStringHandleA(std::uint32_t idInst, const char* psz, int iCodePage) {
  return static_cast<HSZ>(win32::DdeCreateStringHandleA(idInst, psz, iCodePage));
}

bool DdeFreeStringHandle(std::uint32_t idInst, HSZ hsz) {
  return win32::DdeFreeStringHandle(idInst, hsz);
}

HCONV DdeConnect(std::uint32_t idInst, HSZ hszService, HSZ hszTopic, const CONVCONTEXT*) {
  const auto conversation = static_cast<HCONV>(win32::DdeConnect(idInst, hszService, hszTopic));
  if (conversation)
    ConversationNames()[conversation] = {win32::DdeQueryStringA(idInst, hszService),
                                         win32::DdeQueryStringA(idInst, hszTopic)};
  return conversation;
}

// Program Manager reads the bytes of the ANSI conversation in the system's code page. A command
// of Unicode text (a configuration saved as UTF-8 or UTF-16) goes there in that code page where
// it has every character, and through a Unicode conversation where it does not. ANSI text goes
// as it is.
HDDEDATA DdeClientTransaction(const std::uint8_t* pData, std::uint32_t cbData, HCONV hConv,
                              HSZ hszItem, unsigned wFmt, unsigned wType, std::uint32_t dwTimeout,
                              std::uint32_t* pdwResult) {
  std::string_view text(reinterpret_cast<const char*>(pData), pData ? cbData : 0);
  if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  const auto names = ConversationNames().find(hConv);
  if (wType != XTYP_EXECUTE || !IsUnicodeText(text) || names == ConversationNames().end())
    return win32::DdeClientTransaction(pData, cbData, hConv, hszItem, wFmt, wType, dwTimeout,
                                       pdwResult);
  const std::wstring wide = win32::Utf8ToWide(text);
  if (const std::optional<std::string> ansi = win32::WideToAnsiExactly(wide))
    return win32::DdeClientTransaction(reinterpret_cast<const std::uint8_t*>(ansi->c_str()),
                                       static_cast<std::uint32_t>(ansi->size() + 1), hConv, hszItem,
                                       wFmt, wType, dwTimeout, pdwResult);
  return win32::DdeExecuteUnicode(names->second.first, names->second.second, wide, dwTimeout,
                                  pdwResult);
}

bool DdeDisconnect(HCONV hConv) {
  ConversationNames().erase(hConv);
  return win32::DdeDisconnect(hConv);
}

bool DdeUninitialize(std::uint32_t idInst) {
  return win32::DdeUninitialize(idInst);
}
