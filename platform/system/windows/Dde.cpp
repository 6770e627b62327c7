#include "platform/system/Dde.h"

#include "platform/system/windows/Win32.h"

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
  return static_cast<HCONV>(win32::DdeConnect(idInst, hszService, hszTopic));
}

HDDEDATA DdeClientTransaction(const std::uint8_t* pData, std::uint32_t cbData, HCONV hConv,
                              HSZ hszItem, unsigned wFmt, unsigned wType, std::uint32_t dwTimeout,
                              std::uint32_t* pdwResult) {
  return win32::DdeClientTransaction(pData, cbData, hConv, hszItem, wFmt, wType, dwTimeout,
                                     pdwResult);
}

bool DdeDisconnect(HCONV hConv) {
  return win32::DdeDisconnect(hConv);
}

bool DdeUninitialize(std::uint32_t idInst) {
  return win32::DdeUninitialize(idInst);
}
