#include "progman/Service.h"

#include <systemd/sd-bus.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr char kBusName[] = "org.discmenu.DDE.PROGMAN";
constexpr char kObjectPath[] = "/org/discmenu/DDE/PROGMAN";
constexpr char kInterface[] = "org.discmenu.DDE.Conversation";
constexpr std::uint64_t kIdleExitUsec = 60'000'000;

std::uint64_t NowUsec() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

struct ServiceState {
  ProgramManager& Manager;
  std::uint64_t LastCallUsec;
};

// Answers false rather than failing the call for anything the manager cannot carry out,
// so that a client learns only "refused".
int OnExecute(sd_bus_message* message, void* userdata, sd_bus_error* /*error*/) {
  auto& state = *static_cast<ServiceState*>(userdata);
  state.LastCallUsec = NowUsec();
  const void* data = nullptr;
  std::size_t size = 0;
  const int read = sd_bus_message_read_array(message, 'y', &data, &size);
  if (read < 0) return read;
  std::string_view text(static_cast<const char*>(data), size);
  if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  bool accepted = false;
  try {
    accepted = state.Manager.Execute(text);
  } catch (const std::exception&) {
    accepted = false;
  }
  return sd_bus_reply_method_return(message, "b", static_cast<int>(accepted));
}

const sd_bus_vtable kConversation[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD_WITH_NAMES("Execute", "ay", SD_BUS_PARAM(command), "b", SD_BUS_PARAM(accepted),
                             OnExecute, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};

// Handles calls until asked to stop or idle; false when the bus is lost.
bool ServeCalls(sd_bus* bus, ServiceState& state) {
  while (!state.Manager.ExitRequested()) {
    const int processed = sd_bus_process(bus, nullptr);
    if (processed < 0) return false;
    if (processed > 0) continue;
    const std::uint64_t idle = NowUsec() - state.LastCallUsec;
    if (idle >= kIdleExitUsec) return true;
    if (sd_bus_wait(bus, kIdleExitUsec - idle) < 0) return false;
  }
  return true;
}

}  // namespace

int ServeProgman(ProgramManager& Manager) {
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0) {
    std::fputs("progman: cannot connect to the session bus\n", stderr);
    return 1;
  }
  const std::unique_ptr<sd_bus, BusCloser> bus(raw);
  ServiceState state{Manager, NowUsec()};
  if (sd_bus_add_object_vtable(bus.get(), nullptr, kObjectPath, kInterface, kConversation, &state) <
          0 ||
      sd_bus_request_name(bus.get(), kBusName, 0) < 0) {
    std::fprintf(stderr, "progman: cannot serve %s on the session bus\n", kBusName);
    return 1;
  }
  if (!ServeCalls(bus.get(), state)) return 1;
  // A call that reached us before the name was given up is still answered; later ones go
  // to the next owner, which the bus starts anew.
  sd_bus_release_name(bus.get(), kBusName);
  while (sd_bus_process(bus.get(), nullptr) > 0) {
  }
  return 0;
}
