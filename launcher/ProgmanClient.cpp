/*
 * Builds the texts of Program Manager commands and sends them over DDE. Each send opens, uses and
 * closes a conversation of its own, so nothing is kept between calls.
 */
#include "launcher/ProgmanClient.h"

#include <cstdint>

#include "platform/system/Dde.h"

namespace {
constexpr std::uint32_t kTransactionTimeoutMs = 10000;
}

std::string CreateGroupCommand(const std::string& GroupName) {
  return "[CreateGroup(\"" + GroupName + "\")]";
}

std::string AddItemCommand(const std::string& CommandLine, const std::string& Title) {
  return "[AddItem(\"" + CommandLine + "\",\"" + Title + "\")]";
}

// Every step runs whatever the one before it returned: a failed start or connection shows
// only as a failed transaction.
bool SendProgmanCommand(const std::string& Command) {
  std::uint32_t Inst = 0;
  DdeInitializeA(&Inst, nullptr, APPCMD_CLIENTONLY, 0);
  HSZ Progman = DdeCreateStringHandleA(Inst, "PROGMAN", CP_WINANSI);
  HCONV Conversation = DdeConnect(Inst, Progman, Progman, nullptr);
  // One handle serves as service and topic, and is freed only once the connection attempt has used
  // it.
  DdeFreeStringHandle(Inst, Progman);
  // The length counts the terminating zero.
  const HDDEDATA Result =
      DdeClientTransaction(reinterpret_cast<const std::uint8_t*>(Command.c_str()),
                           static_cast<std::uint32_t>(Command.size() + 1), Conversation, nullptr, 0,
                           XTYP_EXECUTE, kTransactionTimeoutMs, nullptr);
  DdeDisconnect(Conversation);
  DdeUninitialize(Inst);
  return Result != 0;
}
