#pragma once
// The client half of the DDE management library. On Windows these are the Windows calls of
// the same names (a null callback is given one that answers nothing: a client-only instance
// is still told of disconnections). On Linux they have their meaning, carried on the user's
// D-Bus session bus, as the comments below describe:
//   service S      is the bus name    org.discmenu.DDE.S
//   topic T        is the object path /org/discmenu/DDE/T
//   an execute     is the method call org.discmenu.DDE.Conversation.Execute(ay) -> (b)
// The byte array is the transaction's data, exactly cbData bytes, unconverted. Each instance
// is a bus connection of its own. Only synchronous execute transactions exist here: no
// server side, no advise loops, no asynchronous transactions, so the callback is never
// called. Every operation reports failure through its result and raises nothing.
#include <cstdint>

using HSZ = struct DdeStringHandle*;
using HCONV = struct DdeConversation*;
using HDDEDATA = std::uintptr_t;
using PFNCALLBACK = HDDEDATA (*)(unsigned uType, unsigned uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2,
                                 HDDEDATA hdata, std::uintptr_t dwData1, std::uintptr_t dwData2);
struct CONVCONTEXT;

constexpr std::uint32_t APPCMD_CLIENTONLY = 0x00000010;
constexpr int CP_WINANSI = 1004;
constexpr unsigned XTYP_EXECUTE = 0x4050;
constexpr std::uint32_t TIMEOUT_ASYNC = 0xFFFFFFFF;
constexpr std::uint32_t DDE_FACK = 0x8000;

constexpr unsigned DMLERR_NO_ERROR = 0;
constexpr unsigned DMLERR_DLL_USAGE = 0x4004;
constexpr unsigned DMLERR_INVALIDPARAMETER = 0x4006;
constexpr unsigned DMLERR_SYS_ERROR = 0x400F;

// Opens a new instance on its own session-bus connection and stores its identifier, which
// must be 0 on entry (re-initialising is not supported). Only APPCMD_CLIENTONLY is served.
unsigned DdeInitializeA(std::uint32_t* pidInst, PFNCALLBACK pfnCallback, std::uint32_t afCmd,
                        std::uint32_t ulRes);

// A handle for a name of at most 255 characters in code page CP_WINANSI; 0 on failure.
HSZ DdeCreateStringHandleA(std::uint32_t idInst, const char* psz, int iCodePage);
bool DdeFreeStringHandle(std::uint32_t idInst, HSZ hsz);

// Starts the service's bus name if the bus can activate it and opens a conversation when
// the name then has an owner; 0 when the instance, a name or the bus is unusable.
HCONV DdeConnect(std::uint32_t idInst, HSZ hszService, HSZ hszTopic, const CONVCONTEXT* pCC);

// An XTYP_EXECUTE of cbData bytes with a time-out of dwTimeout milliseconds from the call.
// Non-zero exactly when the server answered true; 0 on a bus error, a false answer or the
// time-out. pdwResult, when given, receives DDE_FACK or 0.
HDDEDATA DdeClientTransaction(const std::uint8_t* pData, std::uint32_t cbData, HCONV hConv,
                              HSZ hszItem, unsigned wFmt, unsigned wType, std::uint32_t dwTimeout,
                              std::uint32_t* pdwResult);

bool DdeDisconnect(HCONV hConv);

// Ends the instance, its conversations and string handles, and closes its connection.
bool DdeUninitialize(std::uint32_t idInst);
