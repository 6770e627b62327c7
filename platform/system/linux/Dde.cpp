#include "platform/system/Dde.h"

#include <systemd/sd-bus.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/linux/FileWatch.h"
#include "platform/system/linux/SharedLibrary.h"

struct DdeStringHandle {
  std::string Name;
};

struct DdeConversation {
  sd_bus* Bus;
  std::string BusName;
  std::string ObjectPath;
};

namespace {

// sd-bus, loaded at the first DDE instance: only an "#Install" needs the bus, and libsystemd
// with its compression and crypto libraries would cost every start its loading. Where the
// library is missing the instance fails, as it does where no bus can be reached.
struct SdBus {
  SharedLibrary library{"libsystemd.so.0"};
  decltype(&sd_bus_open_user) openUser = library.Find<sd_bus_open_user>("sd_bus_open_user");
  decltype(&sd_bus_close_unref) closeUnref = library.Find<sd_bus_close_unref>("sd_bus_close_unref");
  decltype(&sd_bus_message_unref) messageUnref =
      library.Find<sd_bus_message_unref>("sd_bus_message_unref");
  decltype(&sd_bus_error_free) errorFree = library.Find<sd_bus_error_free>("sd_bus_error_free");
  decltype(&sd_bus_is_ready) isReady = library.Find<sd_bus_is_ready>("sd_bus_is_ready");
  decltype(&sd_bus_process) process = library.Find<sd_bus_process>("sd_bus_process");
  decltype(&sd_bus_wait) wait = library.Find<sd_bus_wait>("sd_bus_wait");
  decltype(&sd_bus_message_new_method_call) messageNewMethodCall =
      library.Find<sd_bus_message_new_method_call>("sd_bus_message_new_method_call");
  decltype(&sd_bus_call) call = library.Find<sd_bus_call>("sd_bus_call");
  decltype(&sd_bus_message_append) messageAppend =
      library.Find<sd_bus_message_append>("sd_bus_message_append");
  decltype(&sd_bus_message_read) messageRead =
      library.Find<sd_bus_message_read>("sd_bus_message_read");
  decltype(&sd_bus_message_append_array) messageAppendArray =
      library.Find<sd_bus_message_append_array>("sd_bus_message_append_array");

  bool Usable() const {
    return openUser && closeUnref && messageUnref && errorFree && isReady && process && wait &&
           messageNewMethodCall && call && messageAppend && messageRead && messageAppendArray;
  }
};

const SdBus& Sd() {
  static const SdBus sd;
  return sd;
}

constexpr std::size_t kMaxNameLength = 255;
// Joining the bus, starting a server and asking for its name are each bounded like the
// transaction itself, so a stuck bus or a server that never takes its name cannot hold the
// caller for long.
constexpr std::uint64_t kConnectTimeoutUsec = 10'000'000;
constexpr char kBusNamePrefix[] = "org.discmenu.DDE.";
constexpr char kObjectPathPrefix[] = "/org/discmenu/DDE/";
constexpr char kInterface[] = "org.discmenu.DDE.Conversation";

// Closing without a flush: nothing of ours is left unsent after a synchronous call, and a
// flush could wait for ever on a bus that has stopped reading.
struct BusCloser {
  void operator()(sd_bus* bus) const { Sd().closeUnref(bus); }
};
struct MessageUnref {
  void operator()(sd_bus_message* message) const { Sd().messageUnref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

struct BusError {
  sd_bus_error Error{};  // SD_BUS_ERROR_NULL, without its C compound literal
  ~BusError() { Sd().errorFree(&Error); }
};

struct Instance {
  std::unique_ptr<sd_bus, BusCloser> Bus;
  std::vector<std::unique_ptr<DdeStringHandle>> Strings;
  std::vector<std::unique_ptr<DdeConversation>> Conversations;
};

std::map<std::uint32_t, Instance>& Instances() {
  static std::map<std::uint32_t, Instance> instances;
  return instances;
}

Instance* FindInstance(std::uint32_t idInst) {
  auto found = Instances().find(idInst);
  return found == Instances().end() ? nullptr : &found->second;
}

template <typename T>
bool Holds(const std::vector<std::unique_ptr<T>>& owned, const T* handle) {
  return std::any_of(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == handle; });
}

template <typename T>
bool Release(std::vector<std::unique_ptr<T>>& owned, const T* handle) {
  auto found =
      std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == handle; });
  if (found == owned.end()) return false;
  owned.erase(found);
  return true;
}

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A bus name element: letters, digits, '_' and '-', not starting with a digit.
bool IsBusNameElement(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return IsWordCharacter(c) || c == '-'; });
}

// An object path element: letters, digits and '_'.
bool IsObjectPathElement(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), IsWordCharacter);
}

std::uint64_t NowUsec() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

// Completes the connection's authentication and Hello within the time-out; sd-bus would
// otherwise wait for them inside the first call, for longer than any time-out given there.
bool AwaitReady(sd_bus* bus) {
  const TChangeSignalHeld held;
  const std::uint64_t deadline = NowUsec() + kConnectTimeoutUsec;
  while (Sd().isReady(bus) <= 0) {
    const int processed = Sd().process(bus, nullptr);
    if (processed < 0) return false;
    if (processed > 0) continue;
    const std::uint64_t now = NowUsec();
    if (now >= deadline || Sd().wait(bus, deadline - now) < 0) return false;
  }
  return true;
}

Message NewBusDriverCall(sd_bus* bus, const char* member) {
  sd_bus_message* message = nullptr;
  Sd().messageNewMethodCall(bus, &message, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", member);
  return Message(message);
}

// Sends the call and waits for its answer; the answer, or none on any error.
Message Call(sd_bus* bus, const Message& request, std::uint64_t timeoutUsec) {
  const TChangeSignalHeld held;
  if (!request) return nullptr;
  BusError error;
  sd_bus_message* reply = nullptr;
  if (Sd().call(bus, request.get(), timeoutUsec, &error.Error, &reply) < 0) return nullptr;
  return Message(reply);
}

// Asks the bus to start the name's server when it can; a name that is already owned, or
// that nothing can start, is left to the question whether it has an owner.
void StartService(sd_bus* bus, const std::string& busName) {
  Message request = NewBusDriverCall(bus, "StartServiceByName");
  if (!request || Sd().messageAppend(request.get(), "su", busName.c_str(), 0u) < 0) return;
  Call(bus, request, kConnectTimeoutUsec);
}

bool HasOwner(sd_bus* bus, const std::string& busName) {
  Message request = NewBusDriverCall(bus, "NameHasOwner");
  if (!request || Sd().messageAppend(request.get(), "s", busName.c_str()) < 0) return false;
  const Message reply = Call(bus, request, kConnectTimeoutUsec);
  int owned = 0;
  return reply && Sd().messageRead(reply.get(), "b", &owned) > 0 && owned;
}

DdeConversation* FindConversation(HCONV hConv) {
  if (!hConv) return nullptr;
  for (auto& [id, instance] : Instances()) {
    if (Holds(instance.Conversations, static_cast<const DdeConversation*>(hConv))) return hConv;
  }
  return nullptr;
}

bool Execute(const DdeConversation& conversation, const std::uint8_t* data, std::uint32_t size,
             std::uint32_t timeoutMs) {
  sd_bus_message* raw = nullptr;
  Sd().messageNewMethodCall(conversation.Bus, &raw, conversation.BusName.c_str(),
                            conversation.ObjectPath.c_str(), kInterface, "Execute");
  Message request(raw);
  if (!request || Sd().messageAppendArray(request.get(), 'y', data, size) < 0) return false;
  const Message reply = Call(conversation.Bus, request, std::uint64_t{timeoutMs} * 1000);
  int accepted = 0;
  return reply && Sd().messageRead(reply.get(), "b", &accepted) > 0 && accepted;
}

}  // namespace

unsigned DdeInitializeA(std::uint32_t* pidInst, PFNCALLBACK /*pfnCallback*/, std::uint32_t afCmd,
                        std::uint32_t ulRes) {
  if (!pidInst || *pidInst != 0 || ulRes != 0 || !(afCmd & APPCMD_CLIENTONLY))
    return DMLERR_INVALIDPARAMETER;
  if (!Sd().Usable()) return DMLERR_SYS_ERROR;
  sd_bus* raw = nullptr;
  if (Sd().openUser(&raw) < 0) return DMLERR_SYS_ERROR;
  std::unique_ptr<sd_bus, BusCloser> bus(raw);
  if (!AwaitReady(bus.get())) return DMLERR_SYS_ERROR;
  static std::uint32_t lastId = 0;
  if (++lastId == 0) ++lastId;
  Instances()[lastId].Bus = std::move(bus);
  *pidInst = lastId;
  return DMLERR_NO_ERROR;
}

HSZ DdeCreateStringHandleA(std::uint32_t idInst, const char* psz, int iCodePage) {
  Instance* instance = FindInstance(idInst);
  if (!instance || !psz || iCodePage != CP_WINANSI) return nullptr;
  const std::string_view name(psz);
  if (name.empty() || name.size() > kMaxNameLength) return nullptr;
  instance->Strings.push_back(
      std::make_unique<DdeStringHandle>(DdeStringHandle{std::string(name)}));
  return instance->Strings.back().get();
}

bool DdeFreeStringHandle(std::uint32_t idInst, HSZ hsz) {
  Instance* instance = FindInstance(idInst);
  return instance && Release(instance->Strings, static_cast<const DdeStringHandle*>(hsz));
}

HCONV DdeConnect(std::uint32_t idInst, HSZ hszService, HSZ hszTopic,
                 const CONVCONTEXT* /*pCC: the default context is the only one*/) {
  Instance* instance = FindInstance(idInst);
  if (!instance || !Holds(instance->Strings, static_cast<const DdeStringHandle*>(hszService)) ||
      !Holds(instance->Strings, static_cast<const DdeStringHandle*>(hszTopic)))
    return nullptr;
  if (!IsBusNameElement(hszService->Name) || !IsObjectPathElement(hszTopic->Name)) return nullptr;
  const std::string busName = kBusNamePrefix + hszService->Name;
  if (busName.size() > kMaxNameLength) return nullptr;
  sd_bus* bus = instance->Bus.get();
  StartService(bus, busName);
  if (!HasOwner(bus, busName)) return nullptr;
  instance->Conversations.push_back(std::make_unique<DdeConversation>(
      DdeConversation{bus, busName, kObjectPathPrefix + hszTopic->Name}));
  return instance->Conversations.back().get();
}

HDDEDATA DdeClientTransaction(const std::uint8_t* pData, std::uint32_t cbData, HCONV hConv,
                              HSZ hszItem, unsigned /*wFmt: execute data carry none*/,
                              unsigned wType, std::uint32_t dwTimeout, std::uint32_t* pdwResult) {
  if (pdwResult) *pdwResult = 0;
  const DdeConversation* conversation = FindConversation(hConv);
  if (!conversation || hszItem || wType != XTYP_EXECUTE || (!pData && cbData != 0)) return 0;
  if (dwTimeout == 0 || dwTimeout == TIMEOUT_ASYNC) return 0;
  if (!Execute(*conversation, pData, cbData, dwTimeout)) return 0;
  if (pdwResult) *pdwResult = DDE_FACK;
  return 1;
}

bool DdeDisconnect(HCONV hConv) {
  for (auto& [id, instance] : Instances()) {
    if (Release(instance.Conversations, static_cast<const DdeConversation*>(hConv))) return true;
  }
  return false;
}

bool DdeUninitialize(std::uint32_t idInst) {
  return Instances().erase(idInst) == 1;
}
